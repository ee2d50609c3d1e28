#pragma once

#include <QStringList>

#include <functional>

namespace slideshow {

// What became of the files of one press of the file list's delete button.
struct LöschErgebnis {
    QStringList endgültig;      // no trash took them; the user let them go for good
    QStringList behalten;       // no trash took them; the user kept them
    bool nichtGelöscht = false; // a file could not be deleted (write-protected, gone...)
};

// Deletes the files of the ticked entries, in list order, once the user has
// said Yes to deleting them: each goes into the desktop's trash; a file no
// trash can take goes for good only after a second question naming it, else
// it stays. gelöscht(k) is called as soon as pfade[k] is gone, so the caller
// can drop its entry before the next question. A path listed twice is
// deleted once; its second turn fails as a file that is no longer there.
LöschErgebnis markierteDateienLöschen(const QStringList& pfade,
                                      const std::function<void(int k)>& gelöscht);

// The messages after a run: that some files could not be deleted, which went
// for good, which were kept.
void löschErgebnisMelden(const LöschErgebnis& ergebnis);

} // namespace slideshow
