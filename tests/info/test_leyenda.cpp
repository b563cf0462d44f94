// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The languages window, offscreen: how it fills its text box from Lenguajes, and that there is
// only ever one.
#include "info/leyenda.h"
#include "mainwin/Unit1.h"
#include "store/Lenguajes.h"
#include "tests/ProgramaPrueba.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

using Lineas = std::vector<std::string>;
// Registers the vector type with Qt so the data table below can carry whole language lists in a
// column; without it `addColumn<Lineas>` does not compile.
Q_DECLARE_METATYPE(Lineas)

class PruebaLeyenda : public ProgramaPrueba {
    Q_OBJECT

    static QPlainTextEdit* Memo(QWidget* w) { return w->findChild<QPlainTextEdit*>("Memo1"); }
    // Finds legend windows among all top-level widgets, whatever their parent, so the tests can
    // count how many exist at once.
    static QList<TDlgLeyenda*> Abiertas() {
        QList<TDlgLeyenda*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TDlgLeyenda*>(w)) r << l;
        return r;
    }
    // Lets a closed window's deferred deletion happen.
    static void Procesar() {
        // Outside an event loop, `processEvents` alone does not run `deleteLater` requests, so the
        // deferred deletions are sent first; only then does a `QPointer` to a closed window become
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

private slots:
    // Tests assign the global `Lenguajes` directly and may leave windows open, so both are reset
    // here and each test starts with no legend and no languages.
    void cleanup() {
        Terminar();
        for (TDlgLeyenda* l : Abiertas())
            delete l;
        Lenguajes.clear();
    }

    // Each entry is split at its first '=' only: "a=b=c" becomes "a", two tabs, "b=c", then a
    // blank line. An entry with no '=' leaves the name empty.
    void fillsNameTwoTabsValueAndAnEmptyLine_data() {
        QTest::addColumn<Lineas>("lenguajes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("name=value")
            << Lineas{"ABC=Lengua ABC"} << QStringLiteral("ABC\t\tLengua ABC\n\n");
        QTest::newRow("no equals sign")
            << Lineas{"Lengua sin nombre"} << QStringLiteral("\t\tLengua sin nombre\n\n");
        QTest::newRow("two equals signs") << Lineas{"a=b=c"} << QStringLiteral("a\t\tb=c\n\n");
        QTest::newRow("empty parts")
            << Lineas{"=x", "y=", ""} << QStringLiteral("\t\tx\n\ny\t\t\n\n\t\t\n\n");
        // The raw byte 0xED must come out as "í", so entries are read as Windows-1252 and not as
        // UTF-8.
        QTest::newRow("in list order, Windows-1252")
            << Lineas{"q=Quenya", "S=Sindar\xEDn"}
            << QStringLiteral("q\t\tQuenya\n\nS\t\tSindarín\n\n");
        // With no languages, the text box stays empty, with no trailing blank lines.
        QTest::newRow("no languages") << Lineas{} << QString();
    }
    // The window reads `Lenguajes` when it is built, so the list must be set before the
    // constructor runs.
    void fillsNameTwoTabsValueAndAnEmptyLine() {
        QFETCH(Lineas, lenguajes);
        QFETCH(QString, texto);
        Lenguajes = lenguajes;
        TDlgLeyenda ventana;
        QCOMPARE(Memo(&ventana)->toPlainText(), texto);
    }

    // The legend is a separate non-modal window that can be minimized but not maximized, with an
    // editable memo filling it on a tooltip-coloured background.
    void aLegendThatTakesTypingAndStaysBesideTheMainWindow() {
        Lenguajes = {"S=Sindarin"};
        QWidget principal;
        TDlgLeyenda* ventana = TDlgLeyenda::Mostrar(&principal);
        QCOMPARE(ventana->windowTitle(), QStringLiteral("Lenguajes"));
        QVERIFY(ventana->isWindow());
        QVERIFY(ventana->isVisible());
        QCOMPARE(ventana->windowModality(), Qt::NonModal);
        QVERIFY(ventana->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(ventana->windowFlags() & Qt::WindowMaximizeButtonHint));
        QPlainTextEdit* memo = Memo(ventana);
        QVERIFY(!memo->isReadOnly());
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->palette().color(QPalette::Base),
                 ventana->palette().color(QPalette::ToolTipBase));
        QCOMPARE(memo->geometry(), ventana->rect());
    }

    void oneWindowAtATimeAndTypingIsNeverKept() {
        Lenguajes = {"S=Sindarin", "q=Quenya"};
        const QString lleno = QStringLiteral("S\t\tSindarin\n\nq\t\tQuenya\n\n");
        QWidget principal;
        QPointer<TDlgLeyenda> primera = TDlgLeyenda::Mostrar(&principal);
        Memo(primera)->appendPlainText(QStringLiteral("escrito"));
        const QString escrito = Memo(primera)->toPlainText();

        // The command again brings the same window to the front, adding nothing.
        primera->showMinimized();
        QCOMPARE(TDlgLeyenda::Mostrar(&principal), primera.data());
        QVERIFY(!primera->isMinimized());
        QCOMPARE(Abiertas().size(), 1);
        QCOMPARE(Memo(primera)->toPlainText(), escrito);

        // Closing destroys it; the next use makes a new one, filled afresh.
        QVERIFY(primera->close());
        // Closing only schedules the deletion; the window is gone only after the posted events are
        // processed.
        Procesar();
        QVERIFY(primera.isNull());
        QVERIFY(Abiertas().isEmpty());
        TDlgLeyenda* segunda = TDlgLeyenda::Mostrar(&principal);
        QCOMPARE(Abiertas().size(), 1);
        QCOMPARE(Memo(segunda)->toPlainText(), lleno);
    }

    void theMainWindowsCommandShowsTheSortedList() {
        // The expected text lists "adan", "q", "S", so the command sorts without regard to case;
        // plain byte order would put "S" first.
        Preparar({.lenguajes = "S=Sindarin\nadan=Adanaic\nq=Quenya\n"});
        Arrancar();
        Accion("Lenguajes1")->trigger();
        const auto abiertas = Abiertas();
        QCOMPARE(abiertas.size(), 1);
        QVERIFY(abiertas.front()->isVisible());
        QCOMPARE(Memo(abiertas.front())->toPlainText(),
                 QStringLiteral("adan\t\tAdanaic\n\nq\t\tQuenya\n\nS\t\tSindarin\n\n"));
        // The window goes with the main window.
        w_.reset();
        QVERIFY(Abiertas().isEmpty());
    }
};

int main(int argc, char** argv) {
    return EjecutarPrueba<PruebaLeyenda>(argc, argv);
}

#include "test_leyenda.moc"
