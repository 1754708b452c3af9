# The editor's small dialogs, kept in their own list so the editor library can take
# them in with include(Dialogs.cmake) and ${KOLTRA_DIALOG_SOURCES}.
list(APPEND KOLTRA_DIALOG_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MessageWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreeTextDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BendRadiusDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfirmMinimumDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GotoPageDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewFortNoDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradeListWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintChoiceDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageSumWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PickUpStrip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StdProductDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElementDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SparSupportDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThreadedBarStrip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BendListWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomizeDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InsertPagesDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IntervalDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshEditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshGroupRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshHeadFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FastMeshDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawingWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RowPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OwnTypeEditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentsOverview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypeSheetWindow.cpp)
