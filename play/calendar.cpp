// The date in UTC from the system's clock, as the proleptic Gregorian calendar counts it.
#include "play/calendar.h"

#include <chrono>
#include <cstdio>

namespace tavrel {

int32_t SystemCalendar::TodayUtc() {
  using namespace std::chrono;
  // The system clock counts from 1970-01-01 00:00 UTC.
  const int64_t seconds = duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
  const int64_t day = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  return DateOfDay(day);
}

int32_t DateOfDay(int64_t days) {
  // Counted in eras of 400 years from 0000-03-01, so that the leap day ends each year.
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  const int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return static_cast<int32_t>(year * 10000 + month * 100 + day);
}

std::string DateText(int32_t date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
  return text;
}

}  // namespace tavrel
