#pragma once

#include "TProdutoTabSheet.h"

#include <QImage>

// A part's tab with the part view's stored state: what the tab shows and
// where the user left each list, reloaded into the shared view on show.
class TPecaTabSheet : public TProdutoTabSheet
{
public:
    explicit TPecaTabSheet(QWidget *parent = nullptr) : TProdutoTabSheet(TipoAba::Peca, parent) {}

    // A saved position that matches no row (loose items have key 0).
    static constexpr int SemLinha = -1;

    QString NumTelka;
    QString Descricao;
    // The manufacturer's reference that led here, when opened from one.
    QString ReferenciaMontadora;
    int PosReparo = SemLinha;
    int PosReparoPeca = SemLinha;
    int PosComponente = SemLinha;
    int PosFigura = SemLinha;
    int PosVeiculo = SemLinha;
    int PosReferencia = SemLinha;
    int PosInformativo = SemLinha;
    int ChaveSubstituto = 0;
    QString NumSubstituto;
    // Copy of the part picture taken when the tab was created.
    QImage Figura;
    int PaginaDetalhe = 0;
    QString Observacoes;
    QByteArray InfoTec;
    bool Avulsos = false;
    bool VendidoMercado = false;
    // The picture is the part's own figure, not the placeholder.
    bool FiguraReal = false;
};
