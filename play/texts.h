// The texts the game shows in its boxes, its level caption aside: UTF-8, in one place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel {

constexpr const char* kNoPairText = "没有可提示的方块";
constexpr const char* kShuffleQuestion = "没有可提示的方块，是否洗牌？";
constexpr const char* kLevelDoneText = "恭喜你，过关了！";
constexpr const char* kAllLevelsDoneText = "你太厉害了！";
constexpr const char* kTimeUpText = "时间到了！";
constexpr const char* kRecordCaption = "破纪录";
// The name prompt of a new record, by difficulty 1..3; the commas are the plain one-byte comma.
constexpr const char* kRecordPrompts[] = {"", "已破简单级纪录,请留尊姓大名", "已破普通级纪录,请留尊姓大名",
                                          "已破困难级纪录,请留尊姓大名"};
// A failed write of the records; the place it tried follows, then a full stop.
constexpr const char* kWriteFailedText = "Unable to write to ";
// The help command's message: how to play, on one line.
constexpr const char* kHelpText =
    "将2个相同图片连接，连接线不超过3根直线，就可以成功消除这2个图片，全部图片消除后，完成。";

// What a screen reader reads: a cell ({0} its letter or the empty text, {1} its row, {2} its
// column), and the announcements of what has just happened.
constexpr const char* kCellNameFormat = "{0}，第{1}行第{2}列";
constexpr const char* kEmptyCellText = "空";
constexpr const char* kHintedText = "提示";  // said of a cell that carries the hint mark
constexpr const char* kBoardName = "棋盘";
constexpr const char* kLevelName = "关卡";
constexpr const char* kGaugeName = "剩余时间";
constexpr const char* kScoreName = "得分";
constexpr const char* kRemovedFormat = "消除了一对 {0}";
constexpr const char* kDeadEndText = "没有可以消除的一对了";

// The text with {0}, {1}, ... replaced by the arguments in order.
std::string FormatText(const std::string& format, const std::vector<std::string>& arguments);

}  // namespace tavrel
