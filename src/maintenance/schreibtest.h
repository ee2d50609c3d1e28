#pragma once

namespace maintenance {

class Form1;

// Whether the maintenance window's album can be written now: not in read-only
// mode, and a second writable open succeeds (the file or its folder may have
// become write-protected since the start, or another program may hold it).
// Shows nothing; the generation's write test shows why it refuses.
bool albumSchreibbar(const Form1& form);

} // namespace maintenance
