#pragma once

#include "albumdb/albumcontext.h"

namespace maintenance {

class Form1;

// The album the main window works on, as its dialogs and runs take it: its
// program folder, its language and the connection the window holds now (the
// column dialog opens it anew, so it is asked for at each use, never kept).
album::AlbumContext albumKontext(const Form1& form1);

} // namespace maintenance
