// The table of system error numbers a file operation meets, in Swedish.
#include "FileErrors.h"

#include <cerrno>

namespace koltra {
namespace {

// One row of the table: an errno value, its short name and the Swedish text shown to the user.
struct ErrorText {
  int error;
  const char* name;  // the system's short name, which helpers look up
  const char* text;
};

// Several numbers share one text, such as EACCES and EPERM, and the name printed after it tells
// them apart.
constexpr ErrorText kTexts[] = {
    {ENOSPC, "ENOSPC", "Disken är full"},
    {EDQUOT, "EDQUOT", "Användarens diskutrymme är slut"},
    {EACCES, "EACCES", "Åtkomst nekad"},
    {EPERM, "EPERM", "Åtkomst nekad"},
    {EROFS, "EROFS", "Enheten är skrivskyddad"},
    {ENOENT, "ENOENT", "Mappen eller filen finns inte"},
    {ENOTDIR, "ENOTDIR", "En del av sökvägen är ingen mapp"},
    {EISDIR, "EISDIR", "Namnet är en mapp"},
    {ENAMETOOLONG, "ENAMETOOLONG", "Filnamnet är för långt"},
    {EFBIG, "EFBIG", "Filen blir för stor"},
    {EIO, "EIO", "Läs- eller skrivfel på enheten"},
    {EMFILE, "EMFILE", "För många öppna filer"},
    {ENFILE, "ENFILE", "För många öppna filer"},
    {ELOOP, "ELOOP", "För många symboliska länkar i sökvägen"},
    {EBUSY, "EBUSY", "Filen används av ett annat program"},
    {ETXTBSY, "ETXTBSY", "Filen används av ett annat program"},
    {EXDEV, "EXDEV", "Filen kan inte flyttas mellan enheter"},
    {ENOMEM, "ENOMEM", "Minnet räcker inte"},
    {EINVAL, "EINVAL", "Ogiltigt filnamn eller ogiltig åtgärd"},
    {ENXIO, "ENXIO", "Enheten finns inte"},
    {ENODEV, "ENODEV", "Enheten finns inte"},
    {ESTALE, "ESTALE", "Nätverksfilen är inte längre tillgänglig"},
    {ETIMEDOUT, "ETIMEDOUT", "Tidsgränsen överskreds"},
    {EEXIST, "EEXIST", "Filen finns redan"},
};

}  // namespace

// A linear search of the table where the first row with the number wins. For example ENOSPC gives
// "Disken är full (ENOSPC)".
std::string FileErrorText(int error) {
  std::string text;
  for (const ErrorText& known : kTexts) {
    if (known.error != error) continue;
    text = known.text;
    text += " (";
    text += known.name;
    text += ')';
    return text;
  }
  // A number missing from the table still shows itself, for example 9999 gives "Okänt fel (9999)".
  text = "Okänt fel (";
  text += std::to_string(error);
  text += ')';
  return text;
}

// For example, the name "a.KTX" with kReadOnlyFileText gives "Kan inte spara filen a.KTX: Filen är
// skrivskyddad".
std::string SaveFailedText(const std::string& name, const std::string& reason) {
  std::string text = "Kan inte spara filen ";
  text += name;
  text += ": ";
  text += reason;
  return text;
}

}  // namespace koltra
