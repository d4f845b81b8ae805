// DOS key codes: ASCII for ordinary keys, minus the BIOS scan code for keys
// reported with character 0 (function keys, cursor keys, Alt combinations).
#pragma once

namespace pnx::key {

constexpr int None = 0;
constexpr int CtrlN = 14, CtrlP = 16, CtrlQ = 17;
constexpr int Backspace = 8, Tab = 9, Enter = 13, Esc = 27, Space = 32;

constexpr int ShiftTab = -15;
constexpr int AltQ = -16, AltW = -17, AltE = -18, AltR = -19, AltT = -20, AltY = -21,
              AltU = -22, AltI = -23, AltO = -24, AltP = -25;
constexpr int AltA = -30, AltS = -31, AltD = -32, AltF = -33, AltG = -34, AltH = -35,
              AltJ = -36, AltK = -37, AltL = -38;
constexpr int AltZ = -44, AltX = -45, AltC = -46, AltV = -47, AltB = -48, AltN = -49,
              AltM = -50;
constexpr int AltBackspace = -14;
constexpr int F1 = -59, F2 = -60, F3 = -61, F4 = -62, F5 = -63, F6 = -64, F7 = -65,
              F8 = -66, F9 = -67, F10 = -68;
constexpr int Home = -71, Up = -72, PgUp = -73, Left = -75, Right = -77, End = -79,
              Down = -80, PgDn = -81, Ins = -82, Del = -83;
constexpr int CtrlLeft = -115, CtrlRight = -116;
// No key of the PC's: a mouse click or wheel turn (Console::lastMouse tells which).
constexpr int Mouse = -250;

// Not a key: the terminal hung up or the program was told to end (HUP, TERM).
// Beyond every scan code, so no key can be mistaken for it.
constexpr int HangUp = -256;

// Scan code of Alt + a letter (a-z or A-Z), as a negative key code; 0 otherwise.
constexpr int altLetter(char c) {
  constexpr int scan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (c >= 'a' && c <= 'z') return -scan[c - 'a'];
  if (c >= 'A' && c <= 'Z') return -scan[c - 'A'];
  return 0;
}

}  // namespace pnx::key
