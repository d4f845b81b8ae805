#include "screen/boxes.h"

namespace pnx {

void MessageBox(Ui&, std::string_view, int, const MenuColours&) {}
void RemoveMessageBox(Ui&) {}
std::vector<std::string> WrapText(std::string_view, int) { return {}; }
void TitledFrame(Ui&, int, int, int, int, uint8_t, std::string_view, int) {}
void SlideInText(Ui&, int, int, int, std::string_view, uint8_t) {}
void SlideInText(Ui&, int, int, int, std::string_view) {}
void ReplaceText(std::string&, std::string_view, std::string_view) {}

}  // namespace pnx
