// The seam for the date: today's deal is the deal of the day in UTC, the same everywhere.
#pragma once

#include <cstdint>
#include <string>

namespace tavrel {

class Calendar {
 public:
  virtual ~Calendar() = default;
  // Today in UTC as the number yyyymmdd (20261217).
  virtual int32_t TodayUtc() = 0;
};

// The system's clock.
class SystemCalendar : public Calendar {
 public:
  int32_t TodayUtc() override;
};

// The date of the day that many days after 1970-01-01, as yyyymmdd.
int32_t DateOfDay(int64_t daysSince1970);
// yyyymmdd as a reader writes it: "2026-12-17".
std::string DateText(int32_t date);

}  // namespace tavrel
