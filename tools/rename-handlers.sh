#!/bin/sh
# Renames the game's handlers to names that say what they do, in every tracked C++ file of the
# checkout it runs in; run from the top of a checkout, once. Word-bounded: longer names that
# contain an old one are left alone.
set -eu

files=$(git ls-files '*.cpp' '*.h')

# The countdown's step first, so that its handler can take the name Tick.
sed -i -E 's/\bTask<> Tick\(\)/Task<> TickStep()/; s/\bTask<> Play::Tick\(\)/Task<> Play::TickStep()/; s/Start\(Tick\(\),/Start(TickStep(),/' \
  play/play.h play/countdown.cpp

# The about window's close button.
sed -i -E 's/\bButton1Click\b/CloseWindow/g' ui/about_window.h ui/about_window.cpp

rename() {
  # shellcheck disable=SC2086
  grep -lwE "$1" $files | xargs -r sed -i -E "s/\\b$1\\b/$2/g"
}
rename Timer1Timer Tick
rename Button1Click ResetRecords
rename NSequenceClick ShowRanking
rename ImageMouseDown PressTileNow
rename ScoreFormCreate FillRanking
rename FormCreate Open
rename NPauseClick TogglePause
rename NWinnableOnlyClick ToggleWinnableOnly
rename NHelpClick ShowHelp
rename NDealNumberClick AskDealNumber
rename NTodaysDealClick StartTodaysDeal
