#pragma once

#include <QString>
#include <QWidget>

// Kinds of product tab, in the order of the template pages.
enum class TipoAba
{
    Peca,
    Reparo,
    Componente,
    Veiculo,
    Fabricante,
    SubGrupo
};

// A product tab of the workspace: one opened part, kit, component, vehicle,
// manufacturer or picture family. It keeps the product's key and the view
// state its kind stores; closing only hides it, reopening shows it again.
class TProdutoTabSheet : public QWidget
{
public:
    TProdutoTabSheet(TipoAba tipo, QWidget *parent = nullptr) : QWidget(parent), m_tipo(tipo) {}

    TipoAba tipo() const { return m_tipo; }

    // Key of the shown row (PECA, REPARO, PECA, VEICULO, FABRICANTE or
    // FAMILIA_PECA).
    int Chave = 0;

private:
    TipoAba m_tipo;
};
