// The windows' table of controls applied to Qt's widgets: names, places,
// the focus order and the first focus.
#pragma once

#include <QString>
#include <QWidget>
#include <string_view>

#include "app/WindowLayout.h"
#include "qt/QtText.h"

namespace norwelt::ui {

inline QString NameOf(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Names the control and puts it where the table says.
template <typename Widget>
Widget* Placed(Widget* widget, const app::WindowSpec& window, std::string_view name) {
  const app::ControlSpec& control = window.Control(name);
  widget->setObjectName(NameOf(control.Name));
  widget->setGeometry(control.At.X, control.At.Y, control.At.Width, control.At.Height);
  return widget;
}

inline QString CaptionOf(const app::WindowSpec& window, std::string_view name) {
  return ToQString(window.Control(name).Caption);
}

inline QWidget* ControlOf(QWidget* form, std::string_view name) {
  return form->findChild<QWidget*>(NameOf(name), Qt::FindDirectChildrenOnly);
}

// The Tab key walks the controls in the table's order.
inline void SetFocusOrder(QWidget* form, const app::WindowSpec& window) {
  const auto order = window.FocusOrder();
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    QWidget::setTabOrder(ControlOf(form, order[i]->Name), ControlOf(form, order[i + 1]->Name));
  }
}

inline QWidget* FirstFocus(QWidget* form, const app::WindowSpec& window) { return ControlOf(form, window.FirstFocus); }

}  // namespace norwelt::ui
