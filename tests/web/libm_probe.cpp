// Writes the results of the math library calls the engine makes, for fixed pseudo-random
// arguments, as raw doubles to the file named on the command line: one build natively, one in
// WebAssembly, and tests/web/agreement.py compares them bit for bit.
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

uint64_t state = 0x9E3779B97F4A7C15ull;
double Uniform(double lo, double hi) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return lo + (hi - lo) * double(state >> 11) / 9007199254740992.0;
}

// As the engine converts degrees to radians: in the widest floating type there is.
double Degrees(double x) {
  return static_cast<double>(static_cast<long double>(x) * 3.141592653589793 *
                             (1.0L / 180.0L));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  constexpr int N = 100000;
  for (int i = 0; i < N; ++i) {
    const double t = Uniform(-10, 10), d = Uniform(-720, 720), u = Uniform(-1, 1);
    const double p = std::exp(Uniform(-50, 50)), e = Uniform(-230, 230), k = Uniform(-99, 99);
    const double y = Uniform(-20, 20);
    const double r[] = {std::sin(t),   std::sin(3.141592653589793 * 0.5 - t),
                        std::tan(t),   std::asin(u),
                        std::acos(u),  std::atan(t * 10),
                        std::log10(p), std::log(p),
                        std::exp(e),   std::pow(10.0, k),
                        std::pow(p, y), Degrees(d)};
    std::fwrite(r, sizeof r, 1, out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
