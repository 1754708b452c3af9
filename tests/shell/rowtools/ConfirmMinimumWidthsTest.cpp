// "Bekräfta" shows every value of its three rows whole, in the bold of a marked box too:
// long grades, marks and five-digit measures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/ScheduleRecords.h"
#include "document/MinimumConfirmation.h"
#include "shell/rowtools/ConfirmMinimumDialog.h"

namespace koltra {
namespace {

TEST(ConfirmMinimumWidthsTest, EveryBoxShowsItsLongestValueNormalAndBold) {
  struct Value {
    int field;
    const char* typed;
    const char* raised;  // the result with the minimum rule: drawn bold where it differs
  };
  const std::vector<Value> values = {
      {kFieldType, "RIA", "RIA"},
      {kFieldLitt, "AB-1234567", "AB-1234567"},
      {kFieldStlSort, "K500C-T", "NK500AB-W"},
      {kFieldDim, "32", "25"},
      {kFieldLength, "12000", "12345"},
      {kFieldEnd1, "G", "L"},
      {kFieldA, "80", "12345"},
      {kFieldD, "90", "10800"},
      {kFieldG, "75", "48888"},
      {kFieldEnd2, "L", "G"},
      {kFieldX, "12345", "98765"},
      {kFieldY, "100", "54321"},
      {kFieldV, "45", "135"},
      {kFieldU, "90", "-90"},
      {kFieldR, "24", "100"},
  };
  // Further grades that have been cut in the grade box.
  const std::vector<const char*> grades = {"K500C-T", "B500BT", "1.4301", "K500C-TR"};

  ScheduleRow typed, raised, plain;
  for (const Value& value : values) {
    SetRowField(typed, value.field, value.typed);
    SetRowField(raised, value.field, value.raised);
    SetRowField(plain, value.field, value.typed);
  }
  ConfirmMinimumDialog dialog;
  for (const char* grade : grades) {
    SetRowField(plain, kFieldStlSort, grade);
    dialog.Fill(typed, raised, plain);
    dialog.show();
    QApplication::processEvents();
    for (int row : {ConfirmMinimumDialog::kTypedRow, ConfirmMinimumDialog::kWithRow,
                    ConfirmMinimumDialog::kWithoutRow}) {
      for (int index = 0; index < kConfirmFieldCount; ++index) {
        const QLineEdit* box = dialog.Box(row, index);
        ASSERT_NE(box, nullptr);
        SCOPED_TRACE(testing::Message()
                     << "row " << row << " box " << index << " " << box->text().toStdString());
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()),
                  test::ShownTextWidth(*box));
      }
    }
    // The long values stand in bold in the middle and bottom rows.
    EXPECT_TRUE(dialog.Box(ConfirmMinimumDialog::kWithRow, 2)->font().bold());
    EXPECT_TRUE(dialog.Box(ConfirmMinimumDialog::kWithoutRow, 2)->font().bold());
    dialog.hide();
  }
}

}  // namespace
}  // namespace koltra
