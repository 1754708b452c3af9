// The Qt application of the commands that draw (fonts and PDF need one) without a
// window: never the display, Qt's chatter kept off standard error, numbers with ".".
#pragma once

#include <QGuiApplication>
#include <memory>

namespace koltra::cli {

std::unique_ptr<QGuiApplication> MakeWindowlessApplication();

}  // namespace koltra::cli
