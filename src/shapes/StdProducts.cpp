// Loads the standard-product tables into records and answers the picker's lookups and
// the summaries' search for fittings and couplers.
#include "shapes/StdProducts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/NumberReading.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "core/TextTable.h"

namespace koltra {
namespace {

// Stored in loadError_ by Fail whenever either table cannot be read.
constexpr std::string_view kLoadFailed = "Lyckades ej ta fram lista över standardprodukter!";
// The message CheckNumbers leaves when a required number is out of range.
constexpr std::string_view kCheckInput = "Kontrollera indata!";
// FindArticle sends a text containing this, in any letter case, to the coupler search.
constexpr std::string_view kCouplerCode = "R11";
// PictIx when the field is empty or not a number; the same value as StdProduct's default.
constexpr int kMissingPicture = 20;

// Upper-cased, without blanks: the form in which descriptions and keys are compared.
std::string SearchForm(std::string_view text) {
  // Only spaces and tabs are removed before upper-casing, so "el-12-16-r11 " becomes
  // "EL-12-16-R11".
  std::string kept;
  for (char c : text) {
    if (c != ' ' && c != '\t') kept += c;
  }
  return UpperSwedish(kept);
}

int IntegerOr(std::string_view text, int fallback) {
  // The NaN fallback marks text that cannot be read; it, infinities and magnitudes above 1e9 give
  // `fallback`, anything else is rounded, so 12.6 gives 13.
  const double value = StrToFloatTolerant(text, std::nan(""));
  if (!std::isfinite(value) || std::fabs(value) > 1e9) return fallback;
  return static_cast<int>(std::nearbyint(value));
}

StdProduct ReadProduct(TextTable& table) {
  StdProduct product;
  product.CountryCode = table.FieldAsInteger("Countrycode");
  product.ProductNr = table.FieldAsInteger("Productnr");
  product.Name = table.FieldAsString("Name");
  product.Description = table.FieldAsString("Description");
  product.StSort = table.FieldAsString("Stsort");
  product.Info = table.FieldAsList("Info");
  product.NeedNr1Info = table.FieldAsBoolean("Neednr1info");
  product.Nr1Label = table.FieldAsString("Nr1label");
  // Range bounds that are empty or unreadable become 0.
  product.Nr1Min = IntegerOr(table.FieldAsString("Nr1min"), 0);
  product.Nr1Max = IntegerOr(table.FieldAsString("Nr1max"), 0);
  product.NeedNr2Info = table.FieldAsBoolean("Neednr2info");
  product.Nr2Label = table.FieldAsString("Nr2label");
  product.Nr2Min = IntegerOr(table.FieldAsString("Nr2min"), 0);
  product.Nr2Max = IntegerOr(table.FieldAsString("Nr2max"), 0);
  product.Link = table.FieldAsString("Link");
  product.PictIx = IntegerOr(table.FieldAsString("PictIx"), kMissingPicture);
  return product;
}

StdArticle ReadArticle(TextTable& table) {
  StdArticle article;
  article.ProductNr = table.FieldAsInteger("Productnr");
  article.ArticleNr = table.FieldAsString("Articlenr");
  article.ArticleLev = table.FieldAsString("Articlelev");
  article.ArtDescription = table.FieldAsString("Artdescription");
  article.Weight = table.FieldAsFloat("Weight");
  article.Dimension = table.FieldAsFloat("Dimension");
  return article;
}

// Reads every record of `table` with `read`; blank record lines are passed over.
template <typename Record, typename Reader>
void ReadRecords(TextTable& table, Reader read, std::vector<Record>& out) {
  for (bool more = table.FindFirst(); more; more = table.FindNext()) {
    // Uses the table's cursor (Current) to look at the raw record line, so whitespace-only lines
    // produce no record.
    if (TrimView(table.Records[static_cast<std::size_t>(table.Current)]).empty()) continue;
    out.push_back(read(table));
  }
}

// The coupler of code R11 for a bar diameter; "+" asks for the next larger coupler.
std::string_view CouplerArticleFor(int diameter, bool larger) {
  // Diameters 12 and 25 ignore "+"; any other diameter gives an empty view, which makes
  // FindCoupler answer false.
  switch (diameter) {
    case 12:
      return "EL-12-16-R11";
    case 16:
      return larger ? "EL-16-20-R11" : "EL-12-16-R11";
    case 20:
      return larger ? "EL-20-25-R11" : "EL-16-20-R11";
    case 25:
      return "EL-20-25-R11";
    default:
      return {};
  }
}

}  // namespace

bool StdProductCatalogue::Load(const std::vector<std::string>& productLines,
                               const std::vector<std::string>& articleLines) {
  TextTable products;
  TextTable articles;
  // If either table fails to parse, both vectors are emptied and the load error is set.
  if (!products.LoadFromStrings(productLines) || !articles.LoadFromStrings(articleLines))
    return Fail();
  return ReadTables(products, articles);
}

bool StdProductCatalogue::LoadBuiltIn() {
  TextTable products;
  TextTable articles;
  if (!products.LoadResource("T_STDPROD") || !articles.LoadResource("T_STDART")) return Fail();
  return ReadTables(products, articles);
}

bool StdProductCatalogue::ReadTables(TextTable& products, TextTable& articles) {
  // Everything is cleared first so a reload replaces the catalogue instead of appending to it.
  products_.clear();
  articles_.clear();
  fittings_.clear();
  loadError_.clear();
  try {
    ReadRecords(products, ReadProduct, products_);
    ReadRecords(articles, ReadArticle, articles_);
  } catch (const std::exception&) {
    return Fail();
  }
  // Runs after both tables are read, because the index holds positions in articles_ found by
  // product number.
  IndexFittings();
  loaded_ = true;
  return true;
}

bool StdProductCatalogue::Fail() {
  products_.clear();
  articles_.clear();
  fittings_.clear();
  loaded_ = false;
  loadError_ = kLoadFailed;
  return false;
}

// Product numbers are sorted and de-duplicated so each fitting product's articles enter once,
// products ascending and articles in table order within each; FindFitting returns the first match
// in this order. The stored indices stay valid because articles_ only changes in ReadTables and
// Fail, which rebuild or clear fittings_.
void StdProductCatalogue::IndexFittings() {
  std::vector<int> numbers;
  for (const StdProduct& product : products_) {
    if (product.ProductNr >= kFirstFittingProduct) numbers.push_back(product.ProductNr);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  for (int number : numbers) {
    for (std::size_t i = 0; i < articles_.size(); ++i) {
      if (articles_[i].ProductNr == number) {
        fittings_.push_back({i, SearchForm(articles_[i].ArtDescription)});
      }
    }
  }
}

// Linear search; when numbers repeat, the first product in table order is returned.
const StdProduct* StdProductCatalogue::Product(int productNr) const {
  for (const StdProduct& product : products_) {
    if (product.ProductNr == productNr) return &product;
  }
  return nullptr;
}

std::vector<const StdArticle*> StdProductCatalogue::ArticlesOf(int productNr) const {
  std::vector<const StdArticle*> found;
  for (const StdArticle& article : articles_) {
    if (article.ProductNr == productNr) found.push_back(&article);
  }
  return found;
}

std::string StdProductCatalogue::ArticleText(const StdArticle& article) const {
  const StdProduct* product = Product(article.ProductNr);
  const std::string description = product != nullptr ? product->Description : std::string();
  // An article whose product is missing still gets the separating blank and the three trailing
  // blanks.
  return article.ArtDescription + " " + description + "   ";
}

std::string StdProductCatalogue::ProductGrade(int productNr) const {
  const StdProduct* product = Product(productNr);
  return product != nullptr ? product->StSort : std::string();
}

std::string StdProductCatalogue::ArticleDiameter(const StdArticle& article) {
  char buffer[32];
  // to_chars without a format gives the shortest round-trip text, so 12.0 becomes "12" and 1.2
  // becomes "1.2".
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, article.Dimension);
  if (error != std::errc()) return {};
  return std::string(buffer, end);
}

std::string StdProductCatalogue::ExtraText(const StdProduct& product, int nr1) {
  if (!product.NeedNr1Info) return {};
  return product.Nr1Label + " = " + std::to_string(nr1);
}

bool StdProductCatalogue::CheckNumbers(const StdProduct& product, int nr1, int nr2,
                                       std::string& message) {
  // Bounds are inclusive, and a number the product does not ask for is never checked.
  const bool nr1Bad = product.NeedNr1Info && (nr1 < product.Nr1Min || nr1 > product.Nr1Max);
  const bool nr2Bad = product.NeedNr2Info && (nr2 < product.Nr2Min || nr2 > product.Nr2Max);
  message = nr1Bad || nr2Bad ? std::string(kCheckInput) : std::string();
  return message.empty();
}

bool StdProductCatalogue::FindArticle(std::string_view diameter, std::string_view text,
                                      std::string& articleText, double& weight) const {
  // Outputs are reset first so every false answer leaves an empty text and weight 0.
  articleText.clear();
  weight = 0.0;
  if (UpperSwedish(text).find(kCouplerCode) != std::string::npos) {
    return FindCoupler(diameter, text, articleText, weight);
  }
  return FindFitting(diameter, text, articleText, weight);
}

bool StdProductCatalogue::FindCoupler(std::string_view diameter, std::string_view text,
                                      std::string& articleText, double& weight) const {
  // A "+" anywhere in the text asks for the larger coupler.
  const bool larger = text.find('+') != std::string_view::npos;
  // The diameter text is read through IntegerOr, so "16" with "+" looks for "EL-16-20-R11", and
  // unreadable text becomes 0, which finds nothing.
  const std::string_view wanted = CouplerArticleFor(IntegerOr(diameter, 0), larger);
  if (wanted.empty()) return false;
  for (const StdArticle* article : ArticlesOf(kCouplerProduct)) {
    // The whole blank-stripped, upper-cased description must equal the code, not just contain it.
    if (SearchForm(article->ArtDescription) == wanted) {
      articleText = article->ArtDescription;
      weight = article->Weight;
      return true;
    }
  }
  return false;
}

bool StdProductCatalogue::FindFitting(std::string_view diameter, std::string_view text,
                                      std::string& articleText, double& weight) const {
  // An empty key would match every article; the callers never mean that.
  const std::string textKey = SearchForm(text);
  const std::string diameterKey = SearchForm(diameter);
  // Both keys are then matched as substrings, each anywhere in an entry's key and independently of
  // each other.
  if (textKey.empty() || diameterKey.empty()) return false;
  for (const SearchEntry& entry : fittings_) {
    if (entry.Key.find(textKey) == std::string::npos) continue;
    if (entry.Key.find(diameterKey) == std::string::npos) continue;
    const StdArticle& article = articles_[entry.ArticleIndex];
    articleText = article.ArtDescription;
    weight = article.Weight;
    return true;
  }
  return false;
}

const StdProductCatalogue& StdProducts() {
  // A function-local static is initialised once, even with concurrent first callers; the result of
  // LoadBuiltIn is ignored, so a failed load leaves an empty catalogue with Loaded() false.
  static const StdProductCatalogue products = [] {
    StdProductCatalogue loaded;
    loaded.LoadBuiltIn();
    return loaded;
  }();
  return products;
}

}  // namespace koltra
