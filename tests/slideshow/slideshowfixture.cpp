/*
 * Puts pictures and files for a slide show test on disk and can start a show over them. The data
 * runs from show through bilder to bild, each name resolved against the folder a Programmordner
 * owns. Its anlegen has to run first: it makes that folder and points the process-wide settings at
 * it, and entfernen deletes it with its contents.
 */
#include "slideshowfixture.h"

#include "settings/module1.h"
#include "slideshow/vadidizform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QTest>

namespace slideshowfixture {

void bild(const QString& pfad, const QSize& groesse, const QColor& farbe) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QImage image(groesse, QImage::Format_RGB32);
    image.fill(farbe);
    // A failed check leaves this helper alone; the caller runs on with the failure recorded.
    QVERIFY2(image.save(pfad), qPrintable(pfad));
}

QStringList bilder(const Programmordner& ordner, const QStringList& namen, const QSize& groesse) {
    QStringList pfade;
    for (const QString& name : namen) {
        pfade << ordner.pfad(name);
        bild(pfade.last(), groesse);
    }
    return pfade;
}

std::unique_ptr<slideshow::VadidizForm> show(const Programmordner& ordner, const QStringList& namen,
                                             const QSize& groesse) {
    auto v = std::make_unique<slideshow::VadidizForm>();
    v->Form_Load(bilder(ordner, namen, groesse));
    return v;
}

QStringList einträge(const QListWidget* liste) {
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte << liste->item(i)->text();
    return texte;
}

void datei(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

void Programmordner::anlegen() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    settings::Module1& m = settings::module1();
    m.program = settings::Program::Vadidiz;
    m.AppPath = m_dir->path();
    m.Sprache = 0;
}

void Programmordner::entfernen() {
    // Until anlegen runs again, m_dir is null and pfad must not be called.
    m_dir.reset();
}

QString Programmordner::pfad(const QString& relativ) const {
    return relativ.isEmpty() ? m_dir->path() : m_dir->filePath(relativ);
}

} // namespace slideshowfixture
