// The catalogue's texts: the Chinese ones exactly as the game has always shown them, and an
// English one for each.
#include <gtest/gtest.h>

#include <string>

#include "lang/catalogue.h"

namespace tavrel {
namespace {

// The comparison is exact down to the punctuation. The record prompts have a plain comma where
// most other texts have a full-width one, and unifying them in the catalogue would fail here.
TEST(Catalogue, ChineseTextsAreTheGamesOwn) {
  // Some texts are expected in English even in the Chinese catalogue, among them the message box
  // buttons, QuestionCaption and WriteFailed. Numbers in braces are places for arguments and are
  // compared here unfilled.
  const struct {
    TextId id;
    const char* text;
  } cases[] = {
      {TextId::GameMenu, "游戏(&G)"},
      {TextId::NEasy, "简单"},
      {TextId::NNormal, "普通"},
      {TextId::NHard, "困难"},
      {TextId::NSequence, "排行榜"},
      {TextId::FunctionMenu, "功能(&T)"},
      {TextId::NEliminate, "自动消除一对"},
      {TextId::NHint, "提示"},
      {TextId::NShuffle, "洗牌"},
      {TextId::NPause, "暂停"},
      {TextId::NHelp, "帮助(&H)"},
      {TextId::NAbout, "关于(&A)"},
      {TextId::NQuit, "退出(&X)"},
      {TextId::LevelCaption, "第{0}关：{1}"},
      {TextId::LevelRule1, "不变化"},
      {TextId::LevelRule2, "从上到下"},
      {TextId::LevelRule3, "从下到上"},
      {TextId::LevelRule4, "上下分离"},
      {TextId::LevelRule5, "左右分离"},
      {TextId::LevelRule6, "从右到左"},
      {TextId::LevelRule7, "从左到右"},
      {TextId::LevelRule8, "上下集中"},
      {TextId::LevelRule9, "左右集中"},
      {TextId::NoPair, "没有可提示的方块"},
      {TextId::ShuffleQuestion, "没有可提示的方块，是否洗牌？"},
      {TextId::LevelDone, "恭喜你，过关了！"},
      {TextId::AllLevelsDone, "你太厉害了！"},
      {TextId::TimeUp, "时间到了！"},
      {TextId::Help, "将2个相同图片连接，连接线不超过3根直线，就可以成功消除这2个图片，全部图片消除后，完成。"},
      {TextId::RecordCaption, "破纪录"},
      {TextId::RecordPromptEasy, "已破简单级纪录,请留尊姓大名"},
      {TextId::RecordPromptNormal, "已破普通级纪录,请留尊姓大名"},
      {TextId::RecordPromptHard, "已破困难级纪录,请留尊姓大名"},
      {TextId::RecordHeld, "{1}已以{2}分保持{0}纪录，未能破纪录。"},
      {TextId::RecordHeldUnnamed, "已有人以{1}分保持{0}纪录，未能破纪录。"},
      {TextId::WriteFailed, "Unable to write to {0}."},
      {TextId::BoxOk, "OK"},
      {TextId::BoxCancel, "Cancel"},
      {TextId::BoxYes, "&Yes"},
      {TextId::BoxNo, "&No"},
      {TextId::QuestionCaption, "Information"},
      {TextId::RankingTitle, "排行榜"},
      {TextId::RankingEasy, "简单级："},
      {TextId::RankingNormal, "普通级："},
      {TextId::RankingHard, "困难级："},
      {TextId::RankingReset, "重新计分"},
      {TextId::RankingOk, "确定"},
      {TextId::AboutTitle, "关于"},
      {TextId::AboutVersion, "(Ver $V$)"},
      {TextId::AboutHomePage, "主页:"},
      {TextId::AboutMail, "邮箱:"},
      {TextId::AboutHowToPlay,
       "玩法:\n    将2个相同图片连接，连接线不超过3根\n    直线，就可以成功消除这2个图片，全\n    部图片消除后，完成。"},
      {TextId::AboutClose, "关闭"},
      {TextId::NWinnableOnly, "只发有解的牌局"},
      {TextId::BrowserStorage, "this browser's local storage"},
      {TextId::SaveFailed, "无法保存游戏进度，下一步时会再试一次。"},
      {TextId::BoardName, "棋盘"},
      {TextId::LevelName, "关卡"},
      {TextId::GaugeName, "剩余时间"},
      {TextId::ScoreName, "得分"},
      {TextId::PauseCover, "暂停"},
      {TextId::CellName, "{0}，第{1}行第{2}列"},
      {TextId::EmptyCell, "空"},
      {TextId::Hinted, "提示"},
      {TextId::Removed, "消除了一对 {0}"},
      {TextId::DeadEnd, "没有可以消除的一对了"},
      {TextId::Unproven, "没能及时证明这一局有解，它也许无法全部消除"},
      {TextId::Reopen, "重新打开"},
      {TextId::CloseWindow, "关闭"},
      {TextId::NDealNumber, "牌局编号…"},
      {TextId::PracticeTimeUp, "这是按编号开始的练习局，成绩不记入排行榜。"},
      {TextId::DealNumberCaption, "牌局编号"},
      {TextId::DealNumberPrompt, "这一局的编号是 {0}，可以复制下来。输入一个编号，练习那一局（不记入排行榜）："},
      {TextId::DealNumberPromptNone, "输入一个编号，练习那一局（不记入排行榜）："},
      {TextId::BadDealNumber, "“{0}”不是牌局编号。编号是难度 1、2 或 3，一个减号，再一个 0 到 4294967295 的数，例如 2-4093817。"},
      {TextId::NTodaysDeal, "今日牌局"},
      {TextId::TodaysBest, "今日牌局（{0}，{1}）的最佳成绩：{2}。今日牌局不记入排行榜。"},
      {TextId::TodaysNewBest, "今日牌局（{0}，{1}）的新最佳成绩：{2}！今日牌局不记入排行榜。"},
      {TextId::DifficultyEasy, "简单级"},
      {TextId::DifficultyNormal, "普通级"},
      {TextId::DifficultyHard, "困难级"},
      {TextId::RankingWatch, "回放"},
      {TextId::RankingWatchName, "回放{0}纪录"},
      {TextId::RankingVerified, "已验证"},
      {TextId::WatchingCaption, "回放：{0}"},
      {TextId::WatchStarted, "回放纪录，按 Esc 停止。"},
      {TextId::WatchEnded, "回放结束。"},
      {TextId::ToolbarName, "命令"},
      {TextId::ToolbarNewGame, "新游戏"},
      {TextId::ToolbarMore, "更多"},
  };
  // A new text raises kTextCount and stops the build until a row is added here. The check counts
  // rows, not ids, so each id must be listed exactly once.
  static_assert(sizeof(cases) / sizeof(cases[0]) == kTextCount, "every text in the table");
  // Without an argument Texts is Chinese; the tests below ask for English by name.
  const Texts chinese;
  // EXPECT_STREQ compares characters, not pointers, and lets the loop go on, so one run reports
  // every text that differs, each by its name.
  for (const auto& c : cases) EXPECT_STREQ(chinese[c.id], c.text) << TextName(c.id);
}

// Only printable ASCII and the line break pass, so typographic quotes, ellipses and full-width
// punctuation are refused along with Chinese characters. The line break is needed for texts laid
// out over several lines, such as AboutHowToPlay.
TEST(Catalogue, EveryTextHasAnEnglishTranslationInPlainCharacters) {
  const Texts english(Language::English);
  for (int i = 0; i < kTextCount; ++i) {
    // The cast relies on the ids being numbered from 0 to kTextCount - 1 without gaps.
    const auto id = static_cast<TextId>(i);
    const std::string text = english[id];
    // Needed apart from the character check, whose loop would run zero times on an empty text and
    // so report nothing.
    EXPECT_FALSE(text.empty()) << TextName(id);
    // A Chinese character left in a translation is a text copied or half translated.
    for (unsigned char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << TextName(id) << ": " << text;
  }
}

// Places are filled by number, not by position in the text, so a translation may reorder them
// while callers pass the same argument list. RecordHeld, for one, begins with {1} and ends with
// {0}.
TEST(Catalogue, FillsPlacesInEitherLanguage) {
  EXPECT_EQ(Texts().Format(TextId::LevelCaption, {"3", "从下到上"}), "第3关：从下到上");
  // CellName takes the row before the column, the reverse of the board's own [column][row]
  // indexing: "2" fills {1} as the row and "7" fills {2} as the column.
  EXPECT_EQ(Texts(Language::English).Format(TextId::CellName, {"a", "2", "7"}), "a, row 2, column 7");
  // A place without its argument, and braces that are no place, stay as written.
  EXPECT_EQ(FormatText("{0} {1} {x} {12", {"a"}), "a {1} {x} {12");
}

}  // namespace
}  // namespace tavrel
