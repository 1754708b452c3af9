// The firm's block in the head of a schedule page and of a mesh page.
#pragma once

#include <array>

class QLabel;

namespace koltra {

// Shows the logo the options name when it can be read, otherwise the firm's name,
// street, post address and telephone from the options in `lines`.
void ShowCompanyHead(QLabel& logo, const std::array<QLabel*, 4>& lines);

}  // namespace koltra
