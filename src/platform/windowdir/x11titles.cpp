/*
 * Asks the X server for window titles over a short-lived xcb connection. x11TopLevelTitles looks
 * up the atoms once, then goes through the children of each screen's root, lets clientWindow find
 * the program's window inside a frame and has title read its name. Each request waits for its
 * reply, and windows may vanish between two of them, so the helpers take a missing reply as
 * nothing found.
 */
#include "x11titles.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform::windowdir {
namespace {

// xcb hands out replies allocated with malloc, which the caller must release with free; the
// wrapper does so on every return path.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> reply(T* r) {
    return Reply<T>(r, &std::free);
}

struct Atoms {
    xcb_atom_t wmState = XCB_NONE;
    xcb_atom_t netWmName = XCB_NONE;
    xcb_atom_t utf8String = XCB_NONE;
};

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // The 1 asks only for an atom that already exists: an unknown name gives XCB_NONE, and nothing
    // is added to the server.
    const auto r = reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<uint16_t>(qstrlen(name)), name), nullptr));
    return r ? r->atom : XCB_NONE;
}

// A window that went away meanwhile has no properties and no children.
bool hasProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    if (property == XCB_NONE)
        return false;
    // A length of 0 fetches the property's type without its data; a type of none means that the
    // window lacks the property.
    const auto r = reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    return r && r->type != XCB_NONE;
}

QList<xcb_window_t> children(xcb_connection_t* c, xcb_window_t w) {
    const auto r = reply(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!r)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(r.get());
    // Copies the ids, as the reply that holds them is freed on return.
    return QList<xcb_window_t>(first, first + xcb_query_tree_children_length(r.get()));
}

// The window manager nests a program's window a few levels deep inside its
// frame; the search stops there.
constexpr int FrameDepth = 4;

xcb_window_t clientBelow(xcb_connection_t* c, xcb_window_t w, const Atoms& atoms, int depth) {
    if (depth > FrameDepth)
        return XCB_NONE;
    const QList<xcb_window_t> kids = children(c, w);
    // All children are tested before any is searched deeper. Starting at depth 1, the search
    // reaches four levels below the top-level window.
    for (xcb_window_t kid : kids) {
        if (hasProperty(c, kid, atoms.wmState))
            return kid;
    }
    for (xcb_window_t kid : kids) {
        if (const xcb_window_t found = clientBelow(c, kid, atoms, depth + 1); found != XCB_NONE)
            return found;
    }
    return XCB_NONE;
}

xcb_window_t clientWindow(xcb_connection_t* c, xcb_window_t topLevel, const Atoms& atoms) {
    if (hasProperty(c, topLevel, atoms.wmState))
        return topLevel;
    const xcb_window_t below = clientBelow(c, topLevel, atoms, 1);
    return below != XCB_NONE ? below : topLevel;
}

// Titles longer than this are cut; the programs compare only their start.
constexpr uint32_t TitleLongs = 1024;

QString title(xcb_connection_t* c, xcb_window_t w, const Atoms& atoms) {
    if (atoms.netWmName != XCB_NONE && atoms.utf8String != XCB_NONE) {
        // The length counts 32-bit units, so 1024 of them allow 4096 bytes.
        const auto r = reply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, atoms.netWmName, atoms.utf8String, 0, TitleLongs),
            nullptr));
        // An empty name falls through to WM_NAME.
        if (r && r->type == atoms.utf8String && xcb_get_property_value_length(r.get()) > 0)
            return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r.get())),
                                     xcb_get_property_value_length(r.get()));
    }
    const auto r = reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, TitleLongs),
        nullptr));
    if (!r || r->type == XCB_NONE || r->format != 8)
        return {};
    const char* value = static_cast<const char*>(xcb_get_property_value(r.get()));
    const int length = xcb_get_property_value_length(r.get());
    if (atoms.utf8String != XCB_NONE && r->type == atoms.utf8String)
        return QString::fromUtf8(value, length);
    return QString::fromLatin1(value, length);
}

} // namespace

std::optional<QStringList> x11TopLevelTitles(const QByteArray& display) {
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr), &xcb_disconnect);
    xcb_connection_t* c = connection.get();
    // xcb_connect reports failure through the connection's error state, and even a failed
    // connection must be disconnected, which the holder does. Returning no value differs from an
    // empty list, which means that no titled window was found.
    if (!c || xcb_connection_has_error(c))
        return std::nullopt;
    Atoms atoms;
    atoms.wmState = atom(c, "WM_STATE");
    atoms.netWmName = atom(c, "_NET_WM_NAME");
    atoms.utf8String = atom(c, "UTF8_STRING");

    QStringList titles;
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem;
         xcb_screen_next(&screens)) {
        for (xcb_window_t topLevel : children(c, screens.data->root)) {
            const QString t = title(c, clientWindow(c, topLevel, atoms), atoms);
            if (!t.isEmpty())
                titles << t;
        }
    }
    return titles;
}

} // namespace platform::windowdir
