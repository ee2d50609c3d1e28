/*
 * Builds a new album context on each call from the main window's state and, for the language, the
 * global settings.
 */
#include "maintenance/albumkontext.h"

#include "maintenance/form1.h"
#include "settings/module1.h"

namespace maintenance {

album::AlbumContext albumKontext(const Form1& form1) {
    album::AlbumContext album;
    album.programFolder = form1.zustand().AppPath;
    album.sprache = settings::module1().Sprache;
    album.database = form1.zustand().db;
    return album;
}

} // namespace maintenance
