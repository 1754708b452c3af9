// The row of "OK" and "Avbryt" at the foot of the editor's dialogs, to the right.
#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace koltra {

struct OkCancelRow {
  QHBoxLayout* Layout = nullptr;
  QPushButton* Ok = nullptr;
  QPushButton* Cancel = nullptr;
};

// "Avbryt" rejects; "OK" accepts unless `okAccepts` is false (the dialog then checks
// its input first); OK is the default button when `okIsDefault`.
inline OkCancelRow MakeOkCancelRow(QDialog* dialog, bool okAccepts = true,
                                   bool okIsDefault = true) {
  OkCancelRow row;
  row.Ok = new QPushButton(QStringLiteral("OK"), dialog);
  row.Ok->setDefault(okIsDefault);
  row.Cancel = new QPushButton(QStringLiteral("Avbryt"), dialog);
  if (okAccepts) QObject::connect(row.Ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(row.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  row.Layout = new QHBoxLayout;
  row.Layout->addStretch();
  row.Layout->addWidget(row.Ok);
  row.Layout->addWidget(row.Cancel);
  return row;
}

}  // namespace koltra
