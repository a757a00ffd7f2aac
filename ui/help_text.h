// The text of the help message, shown by the main menu's help command.
#pragma once

namespace tavrel {

// UTF-8; the how-to-play text of the about window, on one line.
constexpr const char* kHelpText =
    "将2个相同图片连接，连接线不超过3根直线，就可以成功消除这2个图片，全部图片消除后，完成。";

}  // namespace tavrel
