/*
 * Builds the face's description as one JSON text, from constant tables and nothing kept between
 * calls. FaceTableJson runs through the tables in turn, and the small helpers above it each turn
 * one item into finished JSON. Such finished pieces are nested with Raw or JsonArray, while plain
 * text goes through String. Positions stored relative to a panel are shifted by that panel's
 * origin on the way out, so a reader of the JSON needs no panel offsets.
 */
#include "face_json.h"

#include <cstdio>
#include <vector>

#include "face_table.h"
#include "key_table.h"
#include "machine_json.h"
#include "settings.h"

namespace {

// Rectangles go as [x, y, w, h] in the face's pixels (its top left corner at 0, 0).
std::string Rect(const face::TRect& r, const face::TRect& in = {0, 0, 0, 0}) {
  // Only the origin moves by `in`; its width and height are ignored, and nothing is clipped to it.
  return JsonArray({std::to_string(in.X + r.X), std::to_string(in.Y + r.Y), std::to_string(r.W),
                    std::to_string(r.H)});
}

std::string Colour(uint32_t rgb) {
  // Room for '#', six digits and the terminating zero. The mask keeps the number to six digits, so
  // 0xFF gives "#0000ff" and bits above the low 24 are dropped.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06x", unsigned(rgb & 0xFFFFFFu));
  return buf;
}

std::string Name(const keys::TName& name) {
  TJsonObject j;
  // A null pointer becomes JSON null, which stays distinct from an empty string.
  auto text = [&j](const char* key, const char* s) {
    if (s)
      j.String(key, s);
    else
      j.Raw(key, "null");
  };
  text("standard", name.Standard);
  text("alternative", name.Alternative);
  text("ascii", name.Ascii);
  return j.Finish();
}

std::string Halo(uint32_t ink) {
  const face::THalo halo = face::HaloOf(ink);
  // No halo is a bare null, so the result must be added with Raw, not String.
  if (halo.Width <= 0) return "null";
  TJsonObject j;
  j.String("color", Colour(halo.Color));
  j.Number("width", halo.Width);
  return j.Finish();
}

// The box a legend's ink goes in: its picture, or the picture's own side beside the other one.
std::string Legend(int left, int row, const double* span) {
  // `span` holds the ink's start and end, measured from `left`; null means the full legend width.
  // Start and width are truncated separately: a span of 1.5 to 10.2 gives an offset of 1 and a
  // width of 8.
  const double x0 = span ? span[0] : 0, x1 = span ? span[1] : face::LegendWidth;
  const face::TRect r{left + int(x0), face::LegendTop(row), int(x1 - x0), face::LegendHeight};
  return Rect(r, face::KeyPanel);
}

std::string Key(int tag) {
  const keys::TKey& k = keys::Key(tag);
  TJsonObject j;
  j.Integer("tag", tag);
  j.Integer("column", k.Column);
  j.Integer("row", k.Row);
  j.Raw("rect", Rect(face::KeyRect(k.Column, k.Row), face::KeyPanel));
  j.Raw("face", Name(k.Face));
  j.Raw("f", Name(k.FLegend));
  j.Raw("k", Name(k.KLegend));
  j.String("ink", Colour(face::FaceInk(tag)));
  // The narrower ink spans apply only when the key has both legends; a lone legend gets its whole
  // picture as its box, and an absent one gets null.
  const bool both = k.FLegend.Standard && k.KLegend.Standard;
  j.Raw("fBox", k.FLegend.Standard ? Legend(face::FLegendLeft(k.Column, both), k.Row,
                                            both ? face::LeftSpanInk : nullptr)
                                   : "null");
  j.Raw("kBox", k.KLegend.Standard ? Legend(face::KLegendLeft(k.Column), k.Row,
                                            both ? face::RightSpanInk : nullptr)
                                   : "null");
  j.Integer("register", k.Register);
  j.Integers("pcKeys", k.PcKeys, 2);
  j.String("help", face::KeySection(tag));
  return j.Finish();
}

std::string Label(const face::TLabel& l) {
  TJsonObject j;
  j.String("text", l.Text);
  j.Integer("x", face::KeyPanel.X + l.X);
  j.Integer("y", face::KeyPanel.Y + l.Y);
  j.Bool("maker", l.Maker);
  return j.Finish();
}

}  // namespace

std::string FaceTableJson() {
  TJsonObject j;
  j.Integer("width", face::Width);
  j.Integer("height", face::Height);
  j.Raw("indicatorPanel", Rect(face::IndicatorPanel));
  j.Raw("keyPanel", Rect(face::KeyPanel));
  std::vector<std::string> cells;
  for (int i = 0; i < face::CellCount; ++i)
    cells.push_back(Rect(face::Cell(i), face::IndicatorPanel));
  j.Raw("cells", JsonArray(cells));
  j.Integer("cellStroke", face::CellStroke);
  std::vector<std::string> keyList;
  // Keys are added in tag order, so an entry's place in the array equals its tag.
  for (int tag = 0; tag < keys::Count; ++tag) keyList.push_back(Key(tag));
  j.Raw("keys", JsonArray(keyList));
  j.Raw("labels",
        JsonArray({Label(face::MakerLabel), Label(face::PowerLabel), Label(face::RadianLabel),
                   Label(face::GradLabel), Label(face::DegreeLabel)}));
  j.Raw("powerSwitch", Rect(face::PowerSwitch, face::KeyPanel));
  j.Raw("angleSwitch", Rect(face::AngleSwitch, face::KeyPanel));
  std::vector<std::string> regLabels;
  for (int i = 0; i < face::RegisterLabelCount; ++i) {
    TJsonObject l;
    // Labels start at register 10, so i = 0 takes the name of register 10 and the first pair in
    // RegisterLabelPlace.
    l.String("text", face::RegisterName(10 + i));
    l.Integer("x", face::KeyPanel.X + face::RegisterLabelPlace[i][0]);
    l.Integer("y", face::KeyPanel.Y + face::RegisterLabelPlace[i][1]);
    regLabels.push_back(l.Finish());
  }
  j.Raw("registerLabels", JsonArray(regLabels));
  std::vector<std::string> regNames;
  for (int r = 0; r < 15; ++r) {
    std::string s;
    // JsonArray takes elements that are already JSON, as with Rect's bare numbers, so each name
    // must be made a JSON string first.
    AppendJsonString(s, face::RegisterName(r));
    regNames.push_back(s);
  }
  j.Raw("registerNames", JsonArray(regNames));
  TJsonObject inks;
  inks.String("f", Colour(face::FLegendInk));
  inks.String("k", Colour(face::KLegendInk));
  j.Raw("legendInks", inks.Finish());
  TJsonObject halos;
  // Keyed by the same "#rrggbb" spelling as a key's "ink", so that value looks up its halo
  // directly. An ink missing from this list would have no entry.
  for (uint32_t ink :
       {face::ink::Black, face::ink::White, face::ink::Yellow, face::ink::Cyan, face::ink::Red})
    halos.Raw(Colour(ink).c_str(), Halo(ink));
  j.Raw("halos", halos.Finish());
  TJsonObject sup;
  for (const face::TSuperscript& s : face::Superscripts) {
    std::string raised;  // UTF-8 of one code point below U+10000
    const char32_t c = s.Raised;
    if (c < 0x80) {
      raised += char(c);
    } else if (c < 0x800) {
      // Two bytes, the top five bits first: U+00B2 gives C2 B2.
      raised += char(0xC0 | (c >> 6));
      raised += char(0x80 | (c & 0x3F));
    } else {
      // Three bytes carrying 4, 6 and 6 bits: U+2070 gives E2 81 B0.
      raised += char(0xE0 | (c >> 12));
      raised += char(0x80 | ((c >> 6) & 0x3F));
      raised += char(0x80 | (c & 0x3F));
    }
    // The raised character is the key and its base the value; the base is a single char, so it has
    // to be ASCII to remain valid UTF-8.
    sup.String(raised.c_str(), std::string(1, s.Base));
  }
  j.Raw("superscripts", sup.Finish());
  TJsonObject speed;
  speed.Integer("min", MinSpeed);
  speed.Integer("max", MaxSpeed);
  speed.Integer("start", StartSpeed);
  j.Raw("speed", speed.Finish());
  TJsonObject help;
  help.String("power", face::help::Power);
  help.String("angle", face::help::Angle);
  help.String("indicator", face::help::Indicator);
  help.String("memory", face::help::MemoryPanel);
  help.String("program", face::help::FilePanel);
  help.String("options", face::help::OptionsPanel);
  help.String("help", face::help::HelpPanel);
  j.Raw("help", help.Finish());
  return j.Finish();
}
