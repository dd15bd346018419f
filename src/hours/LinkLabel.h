#pragma once

#include <QLabel>

// A label that reports clicks; while it acts as a link it is underlined, shows a hand cursor, and can be reached
// with Tab and pressed with the space bar or Enter as well.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    LinkLabel(const QString &text, QWidget *parent = nullptr);

    void setLink(bool link);
    bool isLink() const { return m_link; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_link = false;
};
