#pragma once

#include <QLabel>

// A label that reports clicks; while it acts as a link it is underlined and shows a hand cursor.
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

private:
    bool m_link = false;
};
