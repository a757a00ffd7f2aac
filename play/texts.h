// The texts the game shows in its boxes, its level caption aside: UTF-8, in one place.
#pragma once

#include <cstdint>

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

}  // namespace tavrel
