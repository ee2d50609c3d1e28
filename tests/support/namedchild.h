#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <QtGlobal>

// Tests reach a window's private controls by their object names. Which of
// the window's children count differs by window: a window may own dialogs or
// frames whose controls carry the same names as its own.
enum class Controls {
    Any,      // every child at any depth, the windows it owns included
    Direct,   // the window's direct children only
    InWindow, // any depth, but not inside another window the window owns;
              // a popup menu is part of the window
};

namespace namedchild {

inline bool liesInWindow(const QObject* object, const QObject& window) {
    for (const QObject* o = object->parent(); o && o != &window; o = o->parent()) {
        if (const auto* w = qobject_cast<const QWidget*>(o);
            w && w->isWindow() && w->windowType() != Qt::Popup)
            return false;
    }
    return true;
}

} // namespace namedchild

// The window's control of that name and type. A missing control ends the
// test run: every later step would only fail for that reason.
template <typename T>
T* namedChild(const QObject& window, const char* name, Controls which,
              const char* windowDescription) {
    const QString wanted = QString::fromUtf8(name);
    if (which == Controls::InWindow) {
        for (T* control : window.findChildren<T*>(wanted)) {
            if (namedchild::liesInWindow(control, window))
                return control;
        }
    } else if (T* control = window.findChild<T*>(wanted, which == Controls::Direct
                                                             ? Qt::FindDirectChildrenOnly
                                                             : Qt::FindChildrenRecursively)) {
        return control;
    }
    qFatal("%s has no control %s", windowDescription, name);
    return nullptr;
}
