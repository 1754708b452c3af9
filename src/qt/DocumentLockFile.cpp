// The lock file of a document without Qt: made exclusively, naming its holder in the
// lines the editor writes and reads ("user=", "host=", "pid=", "time=" in ISO 8601).
#include "qt/DocumentLockFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string_view>

namespace koltra {

namespace {

// The first line of a lock file, for whoever looks into one.
constexpr std::string_view kFirstLine = "Koltra";

// A lock file is a few short lines; anything longer names no holder.
constexpr std::size_t kMaxLockSize = 4096;

// The account's name rather than $USER, which a user may set to anything.
std::string UserName() {
  passwd entry{};
  passwd* found = nullptr;
  std::array<char, 4096> buffer{};
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_name)
    return found->pw_name;
  return std::to_string(geteuid());
}

// The machine's network name, as the editor names it.
std::string HostName() {
  utsname names{};
  return uname(&names) == 0 ? names.nodename : "";
}

// A process of another user answers EPERM: it runs too.
bool ProcessRuns(std::int64_t pid) {
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// A dangling link is there too: no lock can be made over it.
bool IsThere(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// At most one byte more than a lock may hold, so that a longer file is seen as such;
// nothing when the file cannot be read.
std::string ReadLockText(const std::string& lockFile) {
  const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && !S_ISDIR(status.st_mode)) {
    std::array<char, kMaxLockSize + 1> buffer{};
    std::size_t got = 0;
    while (got < buffer.size()) {
      const ssize_t read = ::read(fd, buffer.data() + got, buffer.size() - got);
      if (read < 0 && errno == EINTR) continue;
      if (read <= 0) break;
      got += static_cast<std::size_t>(read);
    }
    text.assign(buffer.data(), got);
  }
  ::close(fd);
  return text;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// A whole decimal number with an optional sign; 0 for anything else.
std::int64_t WholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

// Reads `digits` digits of `text` at `at` into `value`, moving `at` past them.
bool Digits(std::string_view text, std::size_t& at, std::size_t digits, int& value) {
  if (at + digits > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  at += digits;
  return true;
}

bool Next(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// An ISO 8601 date and time as the lock's "time=" gives it: "2026-03-02T08:15:00.000Z",
// a date alone, seconds and fractions optional, "Z" or an offset "+01:00" ("+0100",
// "+01"); without either it is local time.
std::optional<std::int64_t> ParseIsoTime(std::string_view text) {
  std::size_t at = 0;
  std::tm fields{};
  int year = 0, month = 0, day = 0;
  if (!Digits(text, at, 4, year) || !Next(text, at, '-') || !Digits(text, at, 2, month) ||
      !Next(text, at, '-') || !Digits(text, at, 2, day))
    return std::nullopt;
  int hour = 0, minute = 0, second = 0, milliseconds = 0;
  if (at < text.size()) {
    if (text[at] != 'T' && text[at] != ' ') return std::nullopt;
    ++at;
    if (!Digits(text, at, 2, hour) || !Next(text, at, ':') || !Digits(text, at, 2, minute))
      return std::nullopt;
    if (Next(text, at, ':')) {
      if (!Digits(text, at, 2, second)) return std::nullopt;
      if (Next(text, at, '.') || Next(text, at, ',')) {
        // The fraction rounded to milliseconds.
        double fraction = 0, scale = 0.1;
        const std::size_t first = at;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10)
          fraction += (text[at] - '0') * scale;
        if (at == first) return std::nullopt;
        milliseconds = static_cast<int>(std::lround(fraction * 1000));
      }
    }
  }
  bool utc = false;
  int offsetMinutes = 0;
  if (Next(text, at, 'Z')) {
    utc = true;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const int sign = text[at++] == '-' ? -1 : 1;
    int offsetHours = 0, offsetMinute = 0;
    if (!Digits(text, at, 2, offsetHours)) return std::nullopt;
    if (at < text.size()) {
      Next(text, at, ':');
      if (!Digits(text, at, 2, offsetMinute)) return std::nullopt;
    }
    utc = true;
    offsetMinutes = sign * (offsetHours * 60 + offsetMinute);
  }
  if (at != text.size()) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                         std::chrono::day(day)};
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  fields.tm_isdst = -1;
  const std::time_t seconds = utc ? timegm(&fields) - offsetMinutes * 60 : std::mktime(&fields);
  return std::int64_t{seconds} * 1000 + milliseconds;
}

// `format` of strftime for the time `ms`, in UTC or local time.
std::string FormatTime(std::int64_t ms, const char* format, bool utc) {
  const std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
  std::tm fields{};
  if ((utc ? gmtime_r(&seconds, &fields) : localtime_r(&seconds, &fields)) == nullptr) return {};
  std::array<char, 64> text{};
  return std::string(text.data(), std::strftime(text.data(), text.size(), format, &fields));
}

DocumentLockFile::Holder HolderOf(std::string_view text) {
  DocumentLockFile::Holder holder;
  if (text.size() > kMaxLockSize) return holder;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (key == "user") holder.User = value;
    if (key == "host") holder.Host = value;
    if (key == "pid") holder.ProcessId = WholeNumber(value);
    if (key == "time") holder.TimeMs = ParseIsoTime(value);
  }
  holder.Known = !holder.User.empty() && !holder.Host.empty() && holder.ProcessId > 0;
  return holder;
}

}  // namespace

DocumentLockFile::~DocumentLockFile() {
  Release();
}

std::string DocumentLockFile::LockName(const std::string& file) {
  return file + ".LCK";
}

// The stem is the name up to its last dot, in the file's own folder ("." when the
// name has none).
std::string DocumentLockFile::SharedLockName(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  std::string folder = slash == std::string::npos ? "." : file.substr(0, slash == 0 ? 1 : slash);
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (folder.back() != '/') folder += '/';
  return folder + name.substr(0, dot) + ".LCK";
}

std::vector<std::string> DocumentLockFile::ExistingLocks(const std::string& file) {
  // The lock of one stem for all its files, as earlier versions made it, may be another
  // editor's lock on this very file: it counts too.
  std::vector<std::string> locks;
  for (const std::string& lock : {LockName(file), SharedLockName(file)})
    if (IsThere(lock) && (locks.empty() || locks.front() != lock)) locks.push_back(lock);
  return locks;
}

DocumentLockFile::Holder DocumentLockFile::ThisProgram() {
  Holder holder;
  holder.User = UserName();
  holder.Host = HostName();
  holder.ProcessId = ::getpid();
  holder.TimeMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  holder.Known = true;
  return holder;
}

std::string DocumentLockFile::HolderText(const Holder& holder) {
  std::string time;
  if (holder.TimeMs) {
    const std::int64_t ms = *holder.TimeMs;
    std::array<char, 8> fraction{};
    std::snprintf(fraction.data(), fraction.size(), ".%03d",
                  static_cast<int>((ms % 1000 + 1000) % 1000));
    time = FormatTime(ms, "%Y-%m-%dT%H:%M:%S", true) + fraction.data() + "Z";
  }
  return std::string(kFirstLine) + "\nuser=" + holder.User + "\nhost=" + holder.Host +
         "\npid=" + std::to_string(holder.ProcessId) + "\ntime=" + time + "\n";
}

DocumentLockFile::Holder DocumentLockFile::ReadHolder(const std::string& lockFile) {
  return HolderOf(ReadLockText(lockFile));
}

bool DocumentLockFile::IsLeftBehind(const Holder& holder) {
  return holder.Known && holder.User == UserName() && holder.Host == HostName() &&
         holder.ProcessId != ::getpid() && !ProcessRuns(holder.ProcessId);
}

std::string DocumentLockFile::HolderLine(const Holder& holder) {
  const std::string time = holder.TimeMs ? FormatTime(*holder.TimeMs, "%Y-%m-%d %H:%M", false) : "";
  return "(Låst av " + holder.User + " på " + holder.Host + ", process " +
         std::to_string(holder.ProcessId) + ", " + time + ".)";
}

bool DocumentLockFile::TryTake(const std::string& file) {
  Release();
  const std::string shared = SharedLockName(file);
  const std::string lock = LockName(file);
  if (shared != lock && IsThere(shared)) return false;
  // O_EXCL: of two programs making the lock at once, the second finds the first's file.
  const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::string text = HolderText(ThisProgram());
  const bool written = WriteAll(fd, text);
  if (::close(fd) != 0 || !written) {
    // A lock that names no one would stay until someone deletes it by hand.
    ::unlink(lock.c_str());
    return false;
  }
  file_ = file;
  written_ = std::move(text);
  return true;
}

void DocumentLockFile::Release() {
  if (file_.empty()) return;
  const std::string lock = LockName(file_);
  // A lock that another program took over is that program's now.
  if (ReadLockText(lock) == written_) ::unlink(lock.c_str());
  file_.clear();
  written_.clear();
}

}  // namespace koltra
