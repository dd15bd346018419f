#pragma once

#include "BackgroundPicture.h"
#include "DataPlaces.h"

#include <QMdiArea>

// The main window's client area: the background picture stretched over its whole size.
class BackgroundMdiArea : public QMdiArea
{
    Q_OBJECT

public:
    // `cacheFolder`: where the picture drawn at the area's size is kept for the next start (none when empty).
    explicit BackgroundMdiArea(QWidget *parent = nullptr, const QString &cacheFolder = DataPlaces::userCacheFolder());
    ~BackgroundMdiArea() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    BackgroundPicture m_picture;
};
