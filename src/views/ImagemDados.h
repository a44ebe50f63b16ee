#pragma once

#include "db/AbstractDataset.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace db {
class AbstractDataset;
}

// A picture control bound to a blob column of a dataset's current row. Its
// Tag ("tag" property) and its own hint (dica(), never the tooltip the user
// sees) are reserved for the column it remembers.
class ImagemDados : public QWidget
{
    Q_OBJECT
public:
    // campo: the column the control is designed for.
    ImagemDados(const QString &campo, QWidget *parent = nullptr);

    void vincula(db::AbstractDataset *dataset, const QString &campo);
    db::AbstractDataset *dataset() const { return m_dataset; }
    QString campo() const { return m_campo; }
    // The bound field holds a value.
    bool temValor() const;
    // The picture of the bound field (null when there is none).
    QImage imagem() const;

    // The internal hint: the column once remembered, not shown to the user.
    QString dica() const { return m_dica; }
    void setDica(const QString &dica) { m_dica = dica; }

    // A holder only keeps the picture for others (the part sheet, the
    // figure): it never shows on the screen, whatever asks it to.
    void setGuardiao(bool guardiao);
    void setVisible(bool visivel) override;

private:
    QString m_dica;
    bool m_guardiao = false;
    QPointer<db::AbstractDataset> m_dataset;
    QString m_campo;
};
