#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;

namespace ndis {

// The main window's small find box: a field for the text to find and a line that says when
// nothing was found. It lies over the window (the window's template has no room for it) and
// keeps Enter and Esc to itself, so that neither presses the window's OK or Cancel.
class PartnerFindBox : public QFrame
{
    Q_OBJECT

public:
    explicit PartnerFindBox(QWidget* window);

    // Shows the box over `area` (in the window's pixels) with its text selected, for typing.
    void Open(const QRect& area);
    QString Text() const;
    QLineEdit* Field() const { return field; }
    void ShowFound(bool found);

signals:
    void TextEdited(const QString& text);
    void NextWanted();
    // The box has closed with Esc.
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field = nullptr;
    QLabel* notFound = nullptr;
};

} // namespace ndis
