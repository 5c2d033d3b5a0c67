#pragma once

#include <QDateEdit>

// The project's date field: a date edit with the calendar drop-down whose sections take typed
// digits the way a user types a date.
//  - A digit overwrites the section the caret is in (the first section when the whole text is
//    selected); Qt's own edit would insert it and refuse the result without a sign.
//  - Digits that fill a section move on to the next one; a separator typed right after that
//    move is taken as that move, so "12.10.2026" and "12102026" give the same date.
//  - A day typed before its month keeps its number: "31" typed into a June date shows 30 until
//    December is typed, and is 31 again once the field is left or Return is pressed.
//  - A year typed with one or two digits is a year of this century ("26" is 2026) once the
//    field is left or Return is pressed; the field then shows it with four digits. Any other
//    unfinished text gives way to the date the field holds.
class TDateBox : public QDateEdit {
    Q_OBJECT

public:
    explicit TDateBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Takes the typed day and a short typed year (as a year of this century) and shows the held
    // date in full.
    void FinishTyping();

    // Forgets what was being typed (another key, a click, leaving the field).
    void StopTyping();

    bool Typing = false;   // digits are going into the current section
    bool Advanced = false; // the last digit filled its section and moved on
    QString Typed;         // the digits typed into that section so far
    Section TypedSection = NoSection;
    int WantedDay = 0; // the day as typed, 0 when none was typed
};
