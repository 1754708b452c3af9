// Placements of the editor's windows through the settings store.
#include "shell/common/WidgetPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "qt/SettingsStore.h"

namespace koltra {

void RestoreWidgetPlacement(QWidget& widget, SettingsStore* store, const std::string& name,
                            bool positionOnly) {
  if (store == nullptr || !store->StoredForm(name)) return;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
  // The place is that of the frame (x, y), the size that of the inside, as move() and
  // resize() take them.
  const WindowPlacement designed{widget.x(), widget.y(), widget.width(), widget.height(),
                                 WindowPlacement::Normal};
  const WindowPlacement placement =
      store->RestoreForm(name, designed, area.width(), area.height(), positionOnly);
  widget.move(placement.Left, placement.Top);
  if (!positionOnly) widget.resize(placement.Width, placement.Height);
}

void SaveWidgetPlacement(const QWidget& widget, SettingsStore* store, const std::string& name) {
  if (store == nullptr) return;
  store->SaveForm(name, WindowPlacement{widget.x(), widget.y(), widget.width(), widget.height(),
                                        WindowPlacement::Normal});
}

}  // namespace koltra
