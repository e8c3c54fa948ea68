// The calculator's face as plain data, in the pixels of the window at 100 %: where its panels,
// indicator cells, keys, legends, labels and switches stand, which ink each printed name wears
// and the halo that ink needs, how exponents are printed, and which help section tells about
// each part. The window lays its widgets out from it and the page draws its picture from it.
#pragma once

#include <cstdint>

namespace face {

struct TRect {
  int X, Y, W, H;
};

// The calculator below the window's title strip: the indicator panel over the key panel.
constexpr int Width = 218, Height = 391;
constexpr TRect IndicatorPanel{2, 2, 214, 46};
constexpr TRect KeyPanel{2, 48, 214, 341};

// The twelve indicator cells, inside the indicator panel, and the stroke of their segments.
constexpr int CellCount = 12;
constexpr int CellStroke = 3;
constexpr TRect Cell(int i) { return {4 + 17 * i, 9, 18, 29}; }

// Keys inside the key panel: five columns 40 apart, six rows 40 apart.
constexpr int Columns = 5, Rows = 6;
constexpr TRect KeyRect(int column, int row) { return {10 + 40 * column, 100 + 40 * row, 32, 22}; }

// A legend's picture ends two pixels above its key. An F legend beside a K legend stands at 6
// from its column's start and inks only its left part, the K legend at 24 and inks its right
// part, so that bare face stays between them; a lone F legend is centred at 15.
constexpr int LegendWidth = 22, LegendHeight = 12, LegendBottomAboveKey = 2;
constexpr int LegendTop(int row) { return KeyRect(0, row).Y - LegendBottomAboveKey - LegendHeight; }
constexpr int FLegendLeft(int column, bool besideK) { return (besideK ? 6 : 15) + 40 * column; }
constexpr int KLegendLeft(int column) { return 24 + 40 * column; }
constexpr double LeftSpanInk[2] = {2.0, 17.0};   // an F legend's ink beside a K legend
constexpr double RightSpanInk[2] = {3.0, 20.0};  // that K legend's ink

// Texts printed on the key panel, at their top left corner inside it.
struct TLabel {
  const char* Text;  // UTF-8
  int X, Y;
  bool Maker;  // the maker's label: bold, 13 pixels, in the grey text colour
};
constexpr TLabel MakerLabel{"ЛУМИРА   КВ 27", 23, 16, true};
constexpr TLabel PowerLabel{"Вкл", 48, 56, false};
constexpr TLabel RadianLabel{"Р", 128, 56, false};
constexpr TLabel GradLabel{"ГРД", 144, 40, false};
constexpr TLabel DegreeLabel{"Г", 176, 56, false};
// The power switch (off, on) and the angle switch (Р, ГРД, Г), inside the key panel.
constexpr TRect PowerSwitch{24, 56, 25, 17};
constexpr TRect AngleSwitch{136, 56, 41, 17};
// The names of registers a..e beside the keys that call them, inside the key panel.
constexpr int RegisterLabelCount = 5;
constexpr int RegisterLabelPlace[RegisterLabelCount][2] = {
    {58, 322}, {99, 322}, {139, 322}, {180, 322}, {201, 264}};

// The registers' names, as the listing and the memory fields write them: 0..9, a..e.
const char* RegisterName(int reg);

// --- Inks ------------------------------------------------------------------------------------
namespace ink {
constexpr uint32_t Black = 0x000000;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Yellow = 0xFFFF00;
constexpr uint32_t Cyan = 0x00FFFF;
constexpr uint32_t Red = 0xFF0000;
}  // namespace ink

// A key face's ink: F yellow, K cyan, the other keys of the two top rows white, СХ red, the
// rest black. F legends are yellow and K legends cyan throughout.
uint32_t FaceInk(int tag);
constexpr uint32_t FLegendInk = ink::Yellow;
constexpr uint32_t KLegendInk = ink::Cyan;

// Light inks read on the light grey face only inside a dark halo; red gets a light one, wider
// (red is only 4:1 against white), so that it also reads on a dark listing line. Black needs
// none (Width 0). Width is on each side of a stroke, in pixels at 100 %.
struct THalo {
  uint32_t Color;
  double Width;
};
THalo HaloOf(uint32_t ink);

// --- Exponents -------------------------------------------------------------------------------
// The superscript letters of the printed names (sin⁻¹, x², 10ˣ, xʸ) and the base-line letter a
// picture raises in their place.
struct TSuperscript {
  char32_t Raised;
  char Base;
};
constexpr int SuperscriptCount = 5;
constexpr TSuperscript Superscripts[SuperscriptCount] = {
    {U'\u207B', '-'}, {U'\u00B9', '1'}, {U'\u00B2', '2'}, {U'\u02E3', 'x'}, {U'\u02B8', 'y'}};
// The base-line letter of a superscript, or 0 for any other character.
char SuperscriptBase(char32_t c);

// --- Help ------------------------------------------------------------------------------------
// The help file's section about each part of the calculator.
namespace help {
constexpr const char* Power = "ON_OFF";
constexpr const char* Angle = "R_G";
constexpr const char* Indicator = "INDI";
constexpr const char* FilePanel = "FILE";
constexpr const char* MemoryPanel = "MEMORY";
constexpr const char* OptionsPanel = "OPTIONS";
constexpr const char* HelpPanel = "DEFAULT";
}  // namespace help
// "B" + column + row: the key's own section ("B21" for the key in column 2, row 1).
const char* KeySection(int tag);

}  // namespace face
