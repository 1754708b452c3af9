// The standard-product catalogue: loading, the picker's lookups and checks, and the
// article search of the weight summaries on the built-in tables and on small fixtures.
#include "shapes/StdProducts.h"

#include <gtest/gtest.h>

#include "core/Encoding.h"

namespace koltra {
namespace {

// Header names of the product table; each fixture record gives its 17 values in this order.
const std::vector<std::string> kProductFields = {
    "Countrycode x", "Productnr x", "Name x",   "Description x", "Stsort x",      "Info x",
    "Neednr1info x", "Nr1label x",  "Nr1min x", "Nr1max x",      "Neednr2info x", "Nr2label x",
    "Nr2min x",      "Nr2max x",    "Bitmap x", "Link x",        "PictIx x"};
const std::vector<std::string> kArticleFields = {"Productnr x",      "Articlenr x", "Articlelev x",
                                                 "Artdescription x", "Weight x",    "Dimension x"};

// Builds a table's lines: the header names, the "-..-" line after them, then the records; fields
// is taken by value, so the shared header lists stay unchanged.
std::vector<std::string> Table(std::vector<std::string> fields,
                               const std::vector<std::string>& records) {
  fields.push_back("-..-");
  fields.insert(fields.end(), records.begin(), records.end());
  return fields;
}

// A small catalogue: a product below 90 that holds a fitting-like article (never
// searched), two fitting products listed out of order, and a product asking for numbers.
StdProductCatalogue SmallCatalogue() {
  StdProductCatalogue products;
  // Quoted values may hold commas, "~~" splits Info into lines, a quoted "0,5" weight reads as
  // 0.5, product 4 leaves PictIx empty, and the trailing empty record is a blank line the load
  // passes over, as the next test checks.
  const bool loaded = products.Load(
      Table(kProductFields,
            {"46,4,Skena,\"Plastskena, 1 m\",,\"Rad ett~~Rad tv\xE5\",TRUE,\"L\xE4ngd m\",1,10,"
             "TRUE,Antal,2,5,,,",
             "46,95,Sent,Senare,,,FALSE,,0,0,FALSE,,0,0,,,3",
             "46,91,Tidig,Tidigare,K500C-T,,FALSE,,0,0,FALSE,,0,0,,,4", ""}),
      Table(kArticleFields, {"4,1,L1,\"DS 25 skena\",0.11,25", "4,2,L2,\"HA 12 under 90\",9,12",
                             "95,1,S1,\"HA 12 sen\",2,12", "91,1,T1,\"HA 17 tidig\",1,16",
                             "91,2,T2,\"ha 1 2 tidig\",\"0,5\",1.2"}));
  EXPECT_TRUE(loaded);
  return products;
}

TEST(StdProducts, LoadsRecordsAndPassesBlankLines) {
  const StdProductCatalogue products = SmallCatalogue();
  // Three products, so the blank line added none; they keep file order, product 4 first.
  ASSERT_EQ(products.Products().size(), 3u);
  const StdProduct& skena = products.Products()[0];
  EXPECT_EQ(skena.Description, "Plastskena, 1 m");
  EXPECT_EQ(skena.Info, (std::vector<std::string>{"Rad ett", "Rad tv\xE5"}));
  EXPECT_TRUE(skena.NeedNr1Info);
  EXPECT_EQ(skena.PictIx, 20);  // left out
  EXPECT_EQ(products.Product(91)->PictIx, 4);
  // Product gives nullptr for a number that was not loaded.
  EXPECT_EQ(products.Product(7), nullptr);
  EXPECT_EQ(products.ArticlesOf(91).size(), 2u);
  EXPECT_DOUBLE_EQ(products.ArticlesOf(91)[1]->Weight, 0.5);
  EXPECT_TRUE(products.LoadError().empty());
}

TEST(StdProducts, FailedLoadLeavesAnEmptyCatalogueAndTheMessage) {
  StdProductCatalogue products;
  // A product table of one header name and one record, without the "-..-" line, fails, and Loaded
  // and LoadError report it.
  EXPECT_FALSE(products.Load({"Productnr x", "1,2"}, Table(kArticleFields, {})));
  EXPECT_FALSE(products.Loaded());
  EXPECT_EQ(products.LoadError(), "Lyckades ej ta fram lista över standardprodukter!");
  // A record with a value of the wrong type fails the whole load.
  EXPECT_FALSE(products.Load(Table(kProductFields, {"46,x,A,B,,,FALSE,,0,0,FALSE,,0,0,,,1"}),
                             Table(kArticleFields, {})));
  EXPECT_TRUE(products.Products().empty());
  std::string text = "kept";
  double weight = 1;
  // After the failed loads the catalogue is empty, and a search still resets both outputs, so the
  // earlier "kept" and 1 do not survive.
  EXPECT_FALSE(products.FindArticle("16", "R11", text, weight));
  EXPECT_EQ(text, "");
  EXPECT_EQ(weight, 0.0);
}

TEST(StdProducts, PickerTexts) {
  const StdProductCatalogue products = SmallCatalogue();
  const StdArticle& article = *products.ArticlesOf(4)[0];
  // ArticleText joins the article's description and its product's description and ends in three
  // blanks.
  EXPECT_EQ(products.ArticleText(article), "DS 25 skena Plastskena, 1 m   ");
  EXPECT_EQ(products.ProductGrade(91), "K500C-T");
  EXPECT_EQ(StdProductCatalogue::ArticleDiameter(article), "25");
  // The diameter is the article's Dimension as text, keeping a decimal point as written.
  EXPECT_EQ(StdProductCatalogue::ArticleDiameter(*products.ArticlesOf(91)[1]), "1.2");
  // ExtraText joins the Nr1 label and the number for a product that needs Nr1 info, and is empty
  // for product 91, which needs none.
  EXPECT_EQ(StdProductCatalogue::ExtraText(*products.Product(4), 3), "L\xE4ngd m = 3");
  EXPECT_EQ(StdProductCatalogue::ExtraText(*products.Product(91), 3), "");
}

TEST(StdProducts, CheckNumbersAgainstTheRanges) {
  const StdProductCatalogue products = SmallCatalogue();
  struct Case {
    int product, nr1, nr2;
    bool ok;
  };
  // Product 4 allows Nr1 1..10 and Nr2 2..5, both bounds inclusive: 11 and 0 fail on Nr1, 6 and 1
  // on Nr2; product 91 asks for no numbers, so any pass.
  const Case cases[] = {
      {4, 1, 2, true},  {4, 10, 5, true}, {4, 11, 3, false},  {4, 0, 3, false},
      {4, 5, 6, false}, {4, 5, 1, false}, {91, 11, 99, true},
  };
  for (const Case& c : cases) {
    std::string message = "old";
    EXPECT_EQ(
        StdProductCatalogue::CheckNumbers(*products.Product(c.product), c.nr1, c.nr2, message),
        c.ok)
        << c.product << " " << c.nr1 << " " << c.nr2;
    // The message is always overwritten: emptied on success, set to the check text on failure.
    EXPECT_EQ(message, c.ok ? "" : "Kontrollera indata!");
  }
}

TEST(StdProducts, FittingSearchStartsAtNinetyInProductOrder) {
  const StdProductCatalogue products = SmallCatalogue();
  struct Case {
    const char* diameter;
    const char* text;
    const char* article;  // empty: none
  };
  // Product 91 is searched before 95 although listed after it in the file.
  const Case cases[] = {
      {"12", "HA", "ha 1 2 tidig"},  // 91 before 95; blanks and case do not matter
      {"17", "ha", "HA 17 tidig"},
      {" 12 ", "H A", "ha 1 2 tidig"},
      {"12", "SEN", "HA 12 sen"},
      {"25", "DS", ""},  // product 4 is below 90
      {"12", "", ""},    // an empty key matches nothing
      {"", "HA", ""},
  };
  for (const Case& c : cases) {
    std::string text;
    double weight = -1;
    // The search succeeds exactly when an article text is expected; it goes by the description,
    // since "HA 17 tidig" has Dimension 16 yet answers diameter 17.
    EXPECT_EQ(products.FindArticle(c.diameter, c.text, text, weight), *c.article != '\0')
        << c.diameter << "/" << c.text;
    EXPECT_EQ(text, c.article);
  }
}

TEST(StdProducts, BuiltInCatalogueIsComplete) {
  const StdProductCatalogue& products = StdProducts();
  ASSERT_TRUE(products.Loaded()) << products.LoadError();
  bool rangeOneToTen = false;
  for (const StdProduct& product : products.Products()) {
    EXPECT_EQ(product.CountryCode, 46) << product.ProductNr;
    EXPECT_FALSE(products.ArticlesOf(product.ProductNr).empty()) << product.ProductNr;
    EXPECT_LE(product.Name.size(), 40u);
    EXPECT_LE(product.Description.size(), 30u);
    // At least one built-in product must ask for Nr1 in the range 1..10.
    rangeOneToTen |= product.NeedNr1Info && product.Nr1Min == 1 && product.Nr1Max == 10;
  }
  EXPECT_TRUE(rangeOneToTen);
  // Each article must belong to a loaded product, keep its description within 25 characters and
  // weigh more than zero.
  for (const StdArticle& article : products.Articles()) {
    EXPECT_NE(products.Product(article.ProductNr), nullptr) << article.ArticleNr;
    EXPECT_LE(article.ArtDescription.size(), 25u) << article.ArticleNr;
    EXPECT_GT(article.Weight, 0.0) << article.ArticleNr;
    // A picked article's text fits the 61 characters of a free-text row.
    EXPECT_LE(products.ArticleText(article).size(), 61u) << article.ArticleNr;
  }
}

TEST(StdProducts, CouplersOfCodeR11ByDiameter) {
  struct Case {
    const char* diameter;
    const char* text;
    const char* article;
    double weight;
  };
  // At Ø16 and Ø20 a plain key picks the coupler ending at that size and a "+" on either side the
  // one starting there; at Ø12 both give EL-12-16-R11 and at Ø25 both give EL-20-25-R11, whatever
  // the case of the letter.
  const Case cases[] = {
      {"12", "R11", "EL-12-16-R11", 0.21},
      {"12", "R11+", "EL-12-16-R11", 0.21},
      {"16", "R11", "EL-12-16-R11", 0.21},
      {"16", "R11+", "EL-16-20-R11", 0.38},
      {"16", "+R11", "EL-16-20-R11", 0.38},
      {"20", "R11", "EL-16-20-R11", 0.38},
      {"20", "R11+", "EL-20-25-R11", 0.70},
      {"25", "R11", "EL-20-25-R11", 0.70},
      {"25", "r11+", "EL-20-25-R11", 0.70},
      {"32", "R11", "", 0.0},
      {"10", "R11+", "", 0.0},
      {"", "R11", "", 0.0},
  };
  // Weight starts at -1 and must come back as 0.0 when no coupler is found, as for Ø32, Ø10 with a
  // plus, and an empty diameter.
  for (const Case& c : cases) {
    std::string text;
    double weight = -1;
    EXPECT_EQ(StdProducts().FindArticle(c.diameter, c.text, text, weight), *c.article != '\0')
        << c.diameter << "/" << c.text;
    EXPECT_EQ(text, c.article) << c.diameter << "/" << c.text;
    EXPECT_DOUBLE_EQ(weight, c.weight);
  }
}

// Every key the summaries form for end fittings (H + end code, with the diameter keys
// of Ø12..Ø32) finds the fitting of that size, not a neighbour.
TEST(StdProducts, EveryEndFittingKeyFindsItsOwnSize) {
  // Each end-fitting key at each size must find an article whose text starts with the key, a blank
  // and the diameter, and which weighs more than zero.
  for (const char* key : {"HA", "HM", "HS"}) {
    for (const char* diameter : {"12", "17", "21", "26", "32"}) {
      std::string text;
      double weight = 0;
      ASSERT_TRUE(StdProducts().FindArticle(diameter, key, text, weight)) << key << diameter;
      EXPECT_EQ(text.substr(0, 5), std::string(key) + " " + diameter);
      EXPECT_GT(weight, 0.0);
    }
  }
  std::string text;
  double weight = 0;
  EXPECT_FALSE(StdProducts().FindArticle("16", "HA", text, weight));  // Ø16 is asked as 17
}

}  // namespace
}  // namespace koltra
