// SPDX-FileCopyrightText: 2026 Vornë developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwin/BarraFiltro.h"

#include "platform/TextoQt.h"
#include "search/Coincidencia.h"
#include "store/Lenguajes.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

TBarraFiltro::TBarraFiltro(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("BarraFiltro"));

    EditFiltro = new QLineEdit(this);
    EditFiltro->setObjectName(QStringLiteral("EditFiltro"));
    EditFiltro->setPlaceholderText(QStringLiteral("Filtrar…"));
    EditFiltro->setAccessibleName(QStringLiteral("Filtrar entradas"));
    EditFiltro->setToolTip(QStringLiteral("Muestra solo las entradas que coinciden (Ctrl+L): * "
                                          "vale por cualquier texto y ? por un carácter"));
    // The minimum width is about 18 average characters of the box's own font, so it grows with
    // larger fonts instead of staying at a fixed pixel count.
    EditFiltro->setMinimumWidth(EditFiltro->fontMetrics().averageCharWidth() * 18);
    // The bar watches the box's key presses so that Escape reaches eventFilter before the line
    // edit handles it.
    EditFiltro->installEventFilter(this);

    BotonCampos = new QToolButton(this);
    BotonCampos->setObjectName(QStringLiteral("BotonCampos"));
    BotonCampos->setText(QStringLiteral("Campos"));
    BotonCampos->setAccessibleName(QStringLiteral("Campos del filtro"));
    BotonCampos->setToolTip(QStringLiteral("Columnas en las que se filtra"));
    BotonCampos->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(BotonCampos);
    menu->setObjectName(QStringLiteral("MenuCampos"));
    const char* const nombres[] = {"CampoPalabra", "CampoOrigen", "CampoRaiz"};
    const QString textos[] = {QStringLiteral("Palabra"), QStringLiteral("Origen"),
                              QStringLiteral("Raíz")};
    // campos_, nombres and textos run in parallel by index: 0 Palabra, 1 Origen, 2 Raíz; only
    // Palabra starts checked, so a new bar always looks in at least one column.
    for (size_t k = 0; k < campos_.size(); ++k) {
        campos_[k] = menu->addAction(textos[k]);
        campos_[k]->setObjectName(QString::fromLatin1(nombres[k]));
        campos_[k]->setCheckable(true);
        campos_[k]->setChecked(k == 0);
        // QAction::triggered fires only on user action, not on setChecked, so the setChecked call
        // in CampoPulsado does not run it again.
        connect(campos_[k], &QAction::triggered, this, &TBarraFiltro::CampoPulsado);
    }
    BotonCampos->setMenu(menu);

    ComboLenguaje = new QComboBox(this);
    ComboLenguaje->setObjectName(QStringLiteral("ComboLenguaje"));
    ComboLenguaje->setAccessibleName(QStringLiteral("Lenguaje del filtro"));
    ComboLenguaje->setToolTip(QStringLiteral("Muestra solo las entradas de un lenguaje"));
    ComboLenguaje->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboLenguaje->setMinimumContentsLength(16);
    // Item 0 means every language and carries no data; LlenarLenguajes keeps it and Filtro treats
    // index 0 as no language.
    ComboLenguaje->addItem(QStringLiteral("Todos los lenguajes"));

    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(EditFiltro);
    fila->addWidget(BotonCampos);
    fila->addWidget(ComboLenguaje);

    // Both changes are forwarded straight to the Cambiado signal, with no code in between.
    connect(EditFiltro, &QLineEdit::textChanged, this, &TBarraFiltro::Cambiado);
    connect(ComboLenguaje, &QComboBox::currentIndexChanged, this, &TBarraFiltro::Cambiado);
}

void TBarraFiltro::LlenarLenguajes() {
    // Removing every item after the first leaves index 0 current, so refilling resets the choice
    // to every language, and the blocker keeps that from emitting Cambiado.
    const QSignalBlocker bloqueo(ComboLenguaje);
    while (ComboLenguaje->count() > 1)
        ComboLenguaje->removeItem(1);
    for (const std::string& linea : Lenguajes) {
        const std::string_view etiqueta = EtiquetaLenguaje(linea);
        // The import never gives an entry a language without a label.
        if (etiqueta.empty()) continue;
        // The label goes in as item data so that Filtro gets it back as bytes, without parsing the
        // shown "name (label)" text.
        ComboLenguaje->addItem(
            plataforma::AQString(NombreLenguaje(linea)) + QStringLiteral(" (") +
                plataforma::AQString(etiqueta) + QStringLiteral(")"),
            QByteArray(etiqueta.data(), static_cast<qsizetype>(etiqueta.size())));
    }
}

TFiltro TBarraFiltro::Filtro() const {
    std::optional<std::string> lengua;
    // Index 0 leaves `lengua` empty, which the filter takes as any language.
    if (ComboLenguaje->currentIndex() > 0)
        lengua = ComboLenguaje->currentData().toByteArray().toStdString();
    const QString texto = EditFiltro->text();
    const std::string bytes = plataforma::DesdeQString(texto);
    // A character outside Windows-1252 came back changed: no entry holds it.
    if (plataforma::AQString(bytes) != texto) return TFiltro::Ninguna();
    // The three flags follow campos_: Palabra, Origen, Raíz.
    return TFiltro(bytes,
                   {campos_[0]->isChecked(), campos_[1]->isChecked(), campos_[2]->isChecked()},
                   std::move(lengua));
}

void TBarraFiltro::Limpiar() {
    // With both controls blocked, neither clear nor setCurrentIndex emits a change, so Cambiado
    // does not fire.
    const QSignalBlocker texto(EditFiltro);
    const QSignalBlocker lengua(ComboLenguaje);
    EditFiltro->clear();
    ComboLenguaje->setCurrentIndex(0);
}

void TBarraFiltro::Enfocar() {
    EditFiltro->setFocus(Qt::ShortcutFocusReason);
    // The whole old pattern is selected so that typing replaces it rather than adding to it.
    EditFiltro->selectAll();
}

void TBarraFiltro::CampoPulsado() {
    std::array<bool, 3> marcados{};
    for (size_t k = 0; k < campos_.size(); ++k)
        marcados[k] = campos_[k]->isChecked();
    // Only marcados[0] is written back, so the only box AsegurarCampo can change is Palabra, which
    // comes back checked when the last field was unchecked.
    AsegurarCampo(marcados, 0);
    campos_[0]->setChecked(marcados[0]);
    // The actions are not connected to Cambiado, so it is emitted here, after the Palabra fallback
    // has been applied, even when the click was undone.
    emit Cambiado();
}

bool TBarraFiltro::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == EditFiltro && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        // This clear is not blocked: if the box held text, textChanged emits Cambiado before
        // Devuelto.
        EditFiltro->clear();
        emit Devuelto();
        // Returning true consumes Escape, so neither the line edit nor any parent window sees it.
        return true;
    }
    // Every other event, and every other watched object, goes on through the base class.
    return QWidget::eventFilter(objeto, evento);
}
