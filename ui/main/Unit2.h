// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The exit confirmation. The first showing puts it centred over its owner and gives "Ok"
// the focus; later showings keep that place and the button that had the focus last. Enter
// presses the focused button; Escape does nothing; the close button answers "Abbruch".
class TForm2 : public QDialog {
    Q_OBJECT

public:
    enum class Answer { Ok, Abbruch };

    explicit TForm2(QWidget* parent = nullptr);

    // Shows the dialog modally and returns how it was closed.
    Answer ShowModal();

    QLabel* Label1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

public slots:
    void BitBtn1Click();  // "Ok"
    void BitBtn2Click();  // "Abbruch"
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* AddButton(const char* name, const QString& text, const QRect& area);

    bool placed_ = false;
    QPushButton* lastFocus_ = nullptr;
};
