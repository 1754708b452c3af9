// A window's place kept in the settings store under its name: restored only when a
// place is stored (a window without one stays as designed), cut to the screen.
#pragma once

#include <string>

class QWidget;

namespace koltra {

class SettingsStore;

// With `positionOnly` the window keeps its size (windows of a fixed size).
void RestoreWidgetPlacement(QWidget& widget, SettingsStore* store, const std::string& name,
                            bool positionOnly);
void SaveWidgetPlacement(const QWidget& widget, SettingsStore* store, const std::string& name);

}  // namespace koltra
