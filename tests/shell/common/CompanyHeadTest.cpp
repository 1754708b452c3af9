// The firm's block of the schedule and mesh heads: the logo named in the options when
// it can be read, otherwise the firm's lines.
#include "shell/common/CompanyHead.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <string>

#include "core/Settings.h"

namespace koltra {
namespace {

// The firm's lines are set in the settings for each test, and the whole settings are restored
// afterwards, since they are shared by the test program.
class CompanyHeadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Settings();
    Settings().SourceData.CompName = "Betong & Stal AB";
    Settings().SourceData.CompStreet = "Gjutargatan 3";
    Settings().SourceData.CompPostName = "123 45 Armstad";
    Settings().SourceData.CompTel = "012-34 56 78";
    for (auto& line : owned_) line = std::make_unique<QLabel>();
    // `lines_` holds non-owning pointers to the four labels in `owned_`, in the array form
    // ShowCompanyHead takes.
    for (std::size_t i = 0; i < lines_.size(); ++i) lines_[i] = owned_[i].get();
  }
  void TearDown() override { Settings() = saved_; }

  SettingValues saved_;
  QLabel logo_;
  std::array<std::unique_ptr<QLabel>, 4> owned_;
  std::array<QLabel*, 4> lines_{};
};

TEST_F(CompanyHeadTest, TheLogoStandsInsteadOfTheFirmLinesOnlyWhenItCanBeRead) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString picture = folder.filePath("logo.png");
  // A 320 × 100 picture is expected shown at 160 × 50: halved, keeping its 3.2 to 1 proportion.
  QImage image(320, 100, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  ASSERT_TRUE(image.save(picture));

  struct Case {
    const char* what;
    std::string logoFile;
    bool logoShown;
  };
  // A missing file and a folder both count as unreadable, and only the real picture hides the firm
  // lines.
  const Case cases[] = {
      {"no logo named", "", false},
      {"a logo that is missing", folder.filePath("gone.png").toStdString(), false},
      {"a folder named as logo", folder.path().toStdString(), false},
      {"a readable logo", picture.toStdString(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings().KLogoFileName = c.logoFile;
    ShowCompanyHead(logo_, lines_);
    EXPECT_EQ(logo_.isHidden(), !c.logoShown);
    // The logo is scaled into the head's box, keeping its proportions.
    if (c.logoShown) {
      EXPECT_EQ(logo_.pixmap().size(), QSize(160, 50));
    }
    for (QLabel* line : lines_) EXPECT_EQ(line->isHidden(), c.logoShown);
    // The firm's texts are set whether or not the lines are hidden.
    EXPECT_EQ(lines_[0]->text(), QStringLiteral("Betong & Stal AB"));
    EXPECT_EQ(lines_[3]->text(), QStringLiteral("012-34 56 78"));
  }
}

}  // namespace
}  // namespace koltra
