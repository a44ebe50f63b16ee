#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPicture>
#include <QRectF>

class QPainter;

// What an element needs to know while it draws: the page being laid out
// and the size of a millimetre on the page picture.
struct ReportContext
{
    int pageNumber = 0;
    qreal dotsPerMm = 96 / 25.4;
    QRectF toDots(const QRectF &mm) const
    {
        return {mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm};
    }
};

// A part of an element's drawing with its vertical extent in the band. A
// band cut between pages draws an atomic piece whole on one page (a text
// line), and any other piece clipped on each page it crosses.
struct ReportPiece
{
    qreal top = 0;
    qreal bottom = 0;
    bool atomic = false;
};

// Something a band draws: a label, a picture or a shape, placed in
// millimetres from the band's top left corner. Named like the form's
// controls so that the report's events and the translation find them.
class ReportElement : public QObject
{
    Q_OBJECT
public:
    explicit ReportElement(QObject *parent = nullptr) : QObject(parent) {}

    QRectF geometry; // millimetres, relative to the band
    bool enabled = true;

    // The height the element needs at its width (stretching labels grow).
    virtual qreal neededHeight(const ReportContext &) const { return geometry.height(); }
    virtual void paint(QPainter &painter, const ReportContext &context) const = 0;
    // The element drawn in pieces; by default one piece, the whole drawing.
    virtual QList<ReportPiece> pieces(const ReportContext &context) const
    {
        return {{geometry.top(), geometry.top() + neededHeight(context), false}};
    }
    virtual void paintPiece(QPainter &painter, const ReportContext &context, int) const
    {
        paint(painter, context);
    }
};

// A text: one line, or wrapped lines that stretch the band when autoStretch.
class ReportLabel : public ReportElement
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit ReportLabel(QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    QFont font;
    QColor color = Qt::black;
    QColor background; // invalid: transparent
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool autoStretch = false;

    qreal neededHeight(const ReportContext &context) const override;
    void paint(QPainter &painter, const ReportContext &context) const override;
    // A stretching label: its background, then one atomic piece per line.
    QList<ReportPiece> pieces(const ReportContext &context) const override;
    void paintPiece(QPainter &painter, const ReportContext &context, int index) const override;

protected:
    virtual QString shownText(const ReportContext &) const { return m_text; }

private:
    int flags() const;
    // The wrapped lines with their boxes in millimetres, relative to the band.
    QList<QPair<QRectF, QString>> lines(const ReportContext &context) const;
    QString m_text;
    // The last wrapping: a band asks for it for its height, its pieces and
    // each line it draws.
    struct Wrapped
    {
        QString text;
        QRectF geometry;
        QFont font;
        qreal dotsPerMm = 0;
        QList<QPair<QRectF, QString>> lines;
    };
    mutable Wrapped m_wrapped;
};

// The page number after its prefix (the text).
class ReportPageNumber : public ReportLabel
{
    Q_OBJECT
public:
    using ReportLabel::ReportLabel;

protected:
    QString shownText(const ReportContext &context) const override;
};

// A picture, stretched to the element or drawn at its size, centred; or a
// vector drawing, scaled to the element.
class ReportImage : public ReportElement
{
    Q_OBJECT
public:
    using ReportElement::ReportElement;

    QImage image;
    QPicture drawing;
    bool stretch = true;
    void paint(QPainter &painter, const ReportContext &context) const override;
};

// A filled rectangle or a line along the element's top or left edge.
class ReportShape : public ReportElement
{
    Q_OBJECT
public:
    enum Kind
    {
        Rectangle,
        HorizontalLine,
        VerticalLine
    };
    using ReportElement::ReportElement;

    Kind kind = Rectangle;
    QColor pen = Qt::black; // invalid: no outline
    QColor brush;           // invalid: not filled
    qreal penWidth = 0.2;   // millimetres
    void paint(QPainter &painter, const ReportContext &context) const override;
};
