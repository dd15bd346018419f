#pragma once

#include <QMdiArea>
#include <QSvgRenderer>

// The main window's client area: the background picture stretched over its whole size.
class BackgroundMdiArea : public QMdiArea
{
    Q_OBJECT

public:
    explicit BackgroundMdiArea(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QSvgRenderer m_picture;
};
