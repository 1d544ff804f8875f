#pragma once

class QWidget;

namespace ndis {

// The warning sound for a refused entry. Dialogs and input fields sound it through this seam so
// that tests can count it.
class Beep
{
public:
    virtual ~Beep();
    // `field` is the control that refused the entry; it may be null.
    virtual void Sound(QWidget* field) = 0;
};

// The desktop's beep, which many desktops keep silent, plus a brief flash of the field so the
// refusal is seen anyway.
class QtBeep : public Beep
{
public:
    void Sound(QWidget* field) override;
};

} // namespace ndis
