// Help sections as the window and the page show them: the face's spellings for what the 8-bit
// help file writes in ASCII, paragraphs that reflow, and tooltips made of a section's heading
// and first sentences. Texts are UTF-8; a section is its lines as the help file holds them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace helptext {

// A help file's text is read in pieces of at most this many characters, the line end included
// (CR LF counts as one character); a longer line reads as several.
constexpr int HelpPieceLength = 79;

// The sections of a help file's bytes (Windows-1251), by name, their lines in UTF-8. A piece
// that is the whole "[NAME]" line opens a section (the first one of a name counts); a section
// ends before the next piece that begins with "[" or at the end of the bytes.
using THelpSections = std::map<std::string, std::vector<std::string>>;
THelpSections SplitHelpSections(std::string_view bytes);

// The 8-bit spellings of a help line replaced by the face's ("П->X" → "П→X", "x>=0" → "x≥0").
std::string FaceSpelling(std::string line);

// A section's lines as paragraphs: lines joined with spaces, so that a view wraps them at its
// width. A paragraph ends at an empty line (kept); the heading, and lines that begin a key's F
// or K meaning or a list item ("- "), stand on their own.
std::string Reflowed(const std::vector<std::string>& lines);

// The key's heading, its own meaning and its F and K meanings (lines that begin with "F " and
// "K "), one line each; empty for an empty section.
std::string KeyTip(const std::vector<std::string>& section);

// The heading and the first sentence of the text under it.
std::string ControlTip(const std::vector<std::string>& section);

// The first sentence of a text: up to a full stop after a word that ends the text or stands
// before a space (so that "0.5", "«.»" and the key in "0 . 5" do not end it), or the whole text.
std::string FirstSentence(const std::string& text);

}  // namespace helptext
