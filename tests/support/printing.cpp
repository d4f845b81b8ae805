/*
 * Turns key codes and screen cells into short readable texts for test failure messages. KeyName
 * tries a table of named keys first and then ranges of codes, and both the gtest printer and the
 * stream operator for KeyCode go through it. Cells take a similar path through CellText, which
 * maps the character to Unicode and writes it as UTF-8.
 */
#include "support/printing.h"

#include <cstdio>
#include <string_view>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace pnx::testing {

namespace {

struct NamedKey {
  int code;
  std::string_view name;
};

constexpr NamedKey kNamedKeys[] = {
    {key::Backspace, "Backspace"}, {key::Tab, "Tab"},         {key::Enter, "Enter"},
    {key::Esc, "Esc"},             {key::Space, "Space"},     {key::ShiftTab, "Shift-Tab"},
    {key::AltBackspace, "Alt-Backspace"},
    {key::Home, "Home"},           {key::Up, "Up"},           {key::PgUp, "PgUp"},
    {key::Left, "Left"},           {key::Right, "Right"},     {key::End, "End"},
    {key::Down, "Down"},           {key::PgDn, "PgDn"},       {key::Ins, "Ins"},
    {key::Del, "Del"},             {key::CtrlLeft, "Ctrl-Left"}, {key::CtrlRight, "Ctrl-Right"},
};

// Works backwards by asking for the code of each letter in turn. An empty result tells KeyName to
// try the next form.
std::string AltLetterName(int code) {
  for (char c = 'A'; c <= 'Z'; ++c)
    if (key::altLetter(c) == code) return std::string("Alt-") + c;
  return "";
}

}  // namespace

std::string KeyName(int code) {
  // The table has to come before the control range below, or Tab and Enter would be named as Ctrl
  // letters.
  for (const NamedKey& k : kNamedKeys)
    if (k.code == code) return std::string(k.name);
  // Function key codes run downwards from F1, so the code nine below F1 gives 9 + 1, "F10".
  if (code >= key::F10 && code <= key::F1) return "F" + std::to_string(key::F1 - code + 1);
  if (std::string alt = AltLetterName(code); !alt.empty()) return alt;
  // Code 14 gives 'A' + 13, "Ctrl-N".
  if (code > 0 && code < 27) return std::string("Ctrl-") + static_cast<char>('A' + code - 1);
  if (code > 32 && code < 127) return std::string("'") + static_cast<char>(code) + "'";
  if (code == 0) return "no key";
  return code < 0 ? "extended key " + std::to_string(-code) : "key " + std::to_string(code);
}

void PrintTo(KeyCode key, std::ostream* os) { *os << KeyName(key.code); }

std::ostream& operator<<(std::ostream& os, KeyCode key) { return os << KeyName(key.code); }

}  // namespace pnx::testing

namespace pnx::platform {

namespace {

// Writes one to three bytes, enough for code points up to 0xFFFF: 0x250C becomes E2 94 8C.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string CellText(const Cell& cell) {
  std::string text = "'";
  AppendUtf8(text, Cp437ToUnicode(cell.ch));
  char attr[8];
  std::snprintf(attr, sizeof attr, "' 0x%02X", cell.attr);
  return text + attr;
}

void PrintTo(const Cell& cell, std::ostream* os) { *os << CellText(cell); }

std::ostream& operator<<(std::ostream& os, const Cell& cell) { return os << CellText(cell); }

}  // namespace pnx::platform
