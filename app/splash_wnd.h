#pragma once
// The picture a main instance shows while its main window is built and the
// first view loads. It goes on the first key or mouse press anywhere in the
// application (that press reaches nothing else) or when the first view is in.
#include <QPixmap>
#include <QWidget>

class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    static void EnableSplashScreen(bool enable);
    static void ShowSplashScreen(QWidget* owner);
    // Offered every event of the application first; true when it took it.
    static bool PreTranslateAppMessage(QEvent* event);
    static void CloseSplash();
    static CSplashWnd* Current();
    // Bitmap 205, the picture: the language's "splash" when it brings one
    // (res/language_pictures.h), else our own; null when there is none.
    static QPixmap LoadBitmap();

    void HideSplashScreen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CSplashWnd(QPixmap bitmap, QWidget* owner);
    ~CSplashWnd() override;

    QPixmap m_bitmap;
};
