// Head fields of the document window: typing widths and the tidying of typed dates.
#include "HeadEditing.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace koltra {
namespace {

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "06-12-31" and "06-1231" style dates: the dashes at positions 3 and 6 go.
std::string WithoutDateDashes(std::string_view text) {
  std::string tidy(text);
  if (tidy.size() != 8 || tidy[2] != '-') return tidy;
  if (tidy[5] == '-') tidy.erase(5, 1);
  tidy.erase(2, 1);
  return tidy;
}

}  // namespace

int HeadTypingWidth(int index) {
  switch (index) {
    case kHeadObjectRow1:
    case kHeadObjectRow2:
    case kHeadObjectRow3:
    case kHeadObjectRow4:
      return 30;
    case kHeadDate:
    case kHeadDateRev:
    case kHeadProjectNo:
    case kHeadDesignedBy:
    case kHeadCheckedBy:
    case kHeadTypePage:
      return 10;
    case kHeadDrawing:
    case kHeadColour1:
    case kHeadColour2:
      return 15;
    case kHeadPageRevision:
      return 1;
    default:
      return 0;
  }
}

bool IsHeadDateField(int index) {
  return index == kHeadDate || index == kHeadDateRev;
}

std::string TidyHeadDate(std::string_view text) {
  std::string date = WithoutDateDashes(text);
  // Only a date of six digits can be read as year, month and day.
  if (date.size() != 6 || !AllDigits(date)) return date;
  const int year = (date[0] - '0') * 10 + (date[1] - '0');
  const char* century = year > 89 ? "19" : "20";
  return century + date.substr(0, 2) + "-" + date.substr(2, 2) + "-" + date.substr(4, 2);
}

std::string TodayHeadDate() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace koltra
