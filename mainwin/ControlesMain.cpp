// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's controls: menus, tool bar, entry grid, status bar, and the window's size and
// place. Each command is wired to its handler in Unit1.cpp.
#include "mainwin/Aplicacion.h"
#include "mainwin/ModeloGrilla.h"
#include "mainwin/Unit1.h"
#include "mainwin/VistaGrilla.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace {

// The window's place and size: the given ones, but never beyond the available area, the frame
// included (a scaled screen can be smaller than the window).
QRect DentroDe(const QRect& lugar, const QRect& area, const QMargins& marco) {
    const QSize tamano = lugar.size().boundedTo(area.size().shrunkBy(marco));
    const QSize exterior = tamano.grownBy(marco);
    return {QPoint(std::clamp(lugar.x(), area.x(), area.x() + area.width() - exterior.width()),
                   std::clamp(lugar.y(), area.y(), area.y() + area.height() - exterior.height())),
            tamano};
}

// Every control carries its name from the form, for tests and for what reads the window.
template <class Control> Control* Nombrar(Control* control, const char* nombre) {
    control->setObjectName(QString::fromLatin1(nombre));
    return control;
}

// A button that shows only an icon says what it does, aloud and under the mouse.
void Rotular(QWidget* boton, const QString& texto) {
    boton->setAccessibleName(texto);
    boton->setToolTip(texto);
}

} // namespace

void TDlgMain::CrearControles() {
    Q_INIT_RESOURCE(vorna);
    Nombrar(this, "DlgMain");
    setWindowTitle(QStringLiteral("Diccionario etimológico"));
    // The platform window exists from here on, so that its frame is known where it can be.
    create();
    const QRect lugar = DentroDe(QRect(135, 58, 618, 487), screen()->availableGeometry(),
                                 windowHandle()->frameMargins());
    resize(lugar.size());
    move(lugar.topLeft());

    auto conectar = [this](QAction* accion, void (TDlgMain::*manejador)()) {
        connect(accion, &QAction::triggered, this, [this, accion, manejador] {
            TAplicacion::Ejecutar(accion, [&] { (this->*manejador)(); });
        });
    };
    auto item = [&](QMenu* menu, const char* nombre, const QString& texto,
                    void (TDlgMain::*manejador)(), const QKeySequence& atajo = {}) {
        QAction* accion = Nombrar(menu->addAction(texto), nombre);
        accion->setShortcut(atajo);
        if (manejador) conectar(accion, manejador);
        return accion;
    };
    auto separador = [](QMenu* menu, const char* nombre) { Nombrar(menu->addSeparator(), nombre); };
    auto menu = [this](QMenu* dentro, const char* nombre, const QString& titulo) {
        return Nombrar(dentro ? dentro->addMenu(titulo) : menuBar()->addMenu(titulo), nombre);
    };

    Nombrar(menuBar(), "MainMenu1");
    QMenu* Archivo1 = menu(nullptr, "Archivo1", QStringLiteral("&Archivo"));
    item(Archivo1, "Abrirdatos1", QStringLiteral("&Abrir datos..."), &TDlgMain::Abrirdatos1Click,
         QKeySequence(Qt::CTRL | Qt::Key_A));
    Guardardatos1 = item(Archivo1, "Guardardatos1", QStringLiteral("&Guardar datos..."),
                         &TDlgMain::Guardardatos1Click, QKeySequence(Qt::CTRL | Qt::Key_G));
    separador(Archivo1, "N3");
    Actualizardatos1 = item(Archivo1, "Actualizardatos1", QStringLiteral("&Importar datos..."),
                            &TDlgMain::Actualizardatos1Click);
    Exportardatos1 = item(Archivo1, "Exportardatos1", QStringLiteral("&Exportar datos..."),
                          &TDlgMain::Exportardatos1Click);
    separador(Archivo1, "N1");
    item(Archivo1, "Salir1", QStringLiteral("&Salir"), &TDlgMain::Salir1Click);

    QMenu* Editar1 = menu(nullptr, "Editar1", QStringLiteral("&Editar"));
    CrearDeshacer(*Editar1);
    Buscarrelaciones1 = item(Editar1, "Buscarrelaciones1", QStringLiteral("B&uscar relaciones..."),
                             &TDlgMain::Buscarrelaciones1Click);
    Buscar1 = item(Editar1, "Buscar1", QStringLiteral("&Buscar..."), &TDlgMain::Buscar1Click,
                   QKeySequence(Qt::CTRL | Qt::Key_F));
    Buscarsiguiente1 = item(Editar1, "Buscarsiguiente1", QStringLiteral("Buscar &siguiente"),
                            &TDlgMain::Buscarsiguiente1Click, QKeySequence(Qt::Key_F3));
    Buscarsiguiente1->setEnabled(false);
    separador(Editar1, "N6");
    Color1 = item(Editar1, "Color1", QStringLiteral("&Color..."), &TDlgMain::Cambiarcolor1Click);
    Color1->setEnabled(false);

    QMenu* Ver1 = menu(nullptr, "Ver1", QStringLiteral("&Ver"));
    Ordenar1 = menu(Ver1, "Ordenar1", QStringLiteral("Ordenar..."));
    Palabra1 = item(Ordenar1, "Palabra1", QStringLiteral("Palabra"), nullptr);
    Origen1 = item(Ordenar1, "Origen1", QStringLiteral("Origen"), nullptr);
    Races1 = item(Ordenar1, "Races1", QStringLiteral("Raíces"), nullptr);
    // Exclusive: choosing the order shown keeps its mark; MarcarOrden can still clear it.
    ordenes_ = new QActionGroup(this);
    for (QAction* orden : {Palabra1, Origen1, Races1}) {
        orden->setCheckable(true);
        ordenes_->addAction(orden);
    }
    connect(ordenes_, &QActionGroup::triggered, this, [this](QAction* orden) {
        TAplicacion::Ejecutar(orden, [&] { Palabra1Click(orden); });
    });
    Lenguajes1 = item(Ver1, "Lenguajes1", QStringLiteral("Lenguajes"), &TDlgMain::Lenguajes1Click);
    separador(Ver1, "N2");
    item(Ver1, "Opciones1", QStringLiteral("&Opciones..."), &TDlgMain::Opciones1Click);

    QMenu* Ayuda1 = menu(nullptr, "Ayuda1", QStringLiteral("Ay&uda"));
    item(Ayuda1, "Acercade1", QStringLiteral("&Acerca de..."), &TDlgMain::Acercade1Click);

    PopupMenu1 = Nombrar(new QMenu(this), "PopupMenu1");
    Borrar1 = item(PopupMenu1, "Borrar1", QStringLiteral("Borrar"), &TDlgMain::Borrar1Click);
    separador(PopupMenu1, "N5");
    item(PopupMenu1, "Buscar2", QStringLiteral("&Buscar"), &TDlgMain::Buscar2Click,
         QKeySequence(Qt::CTRL | Qt::Key_F));
    Buscar4 = item(PopupMenu1, "Buscar4", QStringLiteral("B&uscar relaciones"),
                   &TDlgMain::Buscarrelaciones1Click);
    separador(PopupMenu1, "N4");
    item(PopupMenu1, "Cambiarcolor1", QStringLiteral("&Cambiar color..."),
         &TDlgMain::Cambiarcolor1Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TDlgMain::PopupMenu1Popup);

    QToolBar* ToolBar1 = Nombrar(new QToolBar(this), "ToolBar1");
    ToolBar1->setAccessibleName(QStringLiteral("Barra de herramientas"));
    // Qt's own button for the buttons that do not fit has no name of its own.
    if (auto* mas = ToolBar1->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        Rotular(mas, QStringLiteral("Más botones"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    auto boton = [&](const char* nombre, const char* icono, void (TDlgMain::*manejador)()) {
        QToolButton* b = Nombrar(new QToolButton(ToolBar1), nombre);
        b->setIcon(QIcon(QString::fromLatin1(icono)));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this,
                [this, b, manejador] { TAplicacion::Ejecutar(b, [&] { (this->*manejador)(); }); });
        ToolBar1->addWidget(b);
        return b;
    };
    Rotular(boton("BtnOpen", ":/iconos/abrir.xpm", &TDlgMain::Abrirdatos1Click),
            QStringLiteral("Abrir datos"));
    BtnSave = boton("BtnSave", ":/iconos/grabar.xpm", &TDlgMain::Guardardatos1Click);
    Rotular(BtnSave, QStringLiteral("Guardar datos"));
    ToolBar1->addSeparator();
    BtnFind = boton("BtnFind", ":/iconos/buscar.xpm", &TDlgMain::Buscar1Click);
    Rotular(BtnFind, QStringLiteral("Buscar"));

    modelo_ = new TModeloGrilla(this);
    StringGrid1 = new TVistaGrilla(*modelo_, this);
    auto raton = [this](void (TVistaGrilla::*senal)(std::optional<CeldaGrilla>),
                        void (TDlgMain::*manejador)(std::optional<CeldaGrilla>)) {
        connect(StringGrid1, senal, this, [this, manejador](std::optional<CeldaGrilla> celda) {
            TAplicacion::Ejecutar(StringGrid1, [&] { (this->*manejador)(celda); });
        });
    };
    raton(&TVistaGrilla::RatonAbajo, &TDlgMain::StringGrid1MouseDown);
    raton(&TVistaGrilla::RatonArriba, &TDlgMain::StringGrid1MouseUp);
    raton(&TVistaGrilla::RatonMovido, &TDlgMain::StringGrid1MouseMove);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(pos));
    });
    setCentralWidget(StringGrid1);

    Nombrar(statusBar(), "StatusBar1");
    statusBar()->setSizeGripEnabled(true);
    // The current row's languages, by name: not by colour alone. A status text of a long
    // operation covers them while it shows.
    EtiquetaLenguajes = Nombrar(new QLabel(statusBar()), "EtiquetaLenguajes");
    EtiquetaLenguajes->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(EtiquetaLenguajes, 1);
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TDlgMain::MostrarLenguajesFila);
    // An order, an import or a delete can put another entry in the current row.
    connect(modelo_, &QAbstractItemModel::dataChanged, this, &TDlgMain::MostrarLenguajesFila);
    connect(modelo_, &QAbstractItemModel::modelReset, this, &TDlgMain::MostrarLenguajesFila);

    CrearFiltroYNavegacion(Ver1, ToolBar1);
}
