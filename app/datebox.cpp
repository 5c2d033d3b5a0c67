/*
 * A date edit that takes typed digits section by section: keyPressEvent collects the digits of the
 * current section in Typed and keeps the typed day in WantedDay, and FinishTyping turns these into
 * the held date on Return or focus loss, before StopTyping forgets them. A click, or a key that is
 * neither a digit nor a separator, ends the run.
 */
#include "app/datebox.h"

#include <QKeyEvent>
#include <QLineEdit>

TDateBox::TDateBox(QWidget* parent)
    : QDateEdit(parent) {
    setCalendarPopup(true);
}

void TDateBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool digit = text.size() == 1 && text.at(0).isDigit();
    const bool separator = text.size() == 1 && text.at(0).isPunct();
    // A separator typed right after a digit moved on to the next section is swallowed, so "12.10"
    // does not skip past the month.
    if (separator && Advanced) {
        Advanced = false;
        Typing = false;
        event->accept();
        return;
    }
    Advanced = false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        FinishTyping();
        StopTyping();
    }
    if (!digit) {
        if (separator)
            Typing = false;
        else
            StopTyping();
        QDateEdit::keyPressEvent(event);
        return;
    }

    QLineEdit* edit = lineEdit();
    const bool wholeText = edit->hasSelectedText() && edit->selectedText().size() == edit->text().size();
    if (wholeText) {
        setCurrentSectionIndex(0);
        setSelectedSection(sectionAt(0));
    } else if (!Typing && edit->selectedText() != sectionText(currentSection())) {
        setSelectedSection(currentSection());
    }
    const Section section = currentSection();
    // Digits collect per section: a new run, or a move to another section, starts from empty.
    if (!Typing || section != TypedSection)
        Typed.clear();
    Typed += text;
    TypedSection = section;
    Typing = true;
    const int before = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    Advanced = currentSectionIndex() != before;
    if (section == DaySection)
        WantedDay = Typed.toInt();
}

void TDateBox::mousePressEvent(QMouseEvent* event) {
    StopTyping();
    QDateEdit::mousePressEvent(event);
}

void TDateBox::focusOutEvent(QFocusEvent* event) {
    FinishTyping();
    StopTyping();
    QDateEdit::focusOutEvent(event);
}

void TDateBox::StopTyping() {
    Typing = false;
    Advanced = false;
    Typed.clear();
    TypedSection = NoSection;
    WantedDay = 0;
}

void TDateBox::FinishTyping() {
    QDate wanted = date();
    const QString year = sectionText(YearSection);
    bool digits = false;
    const int shortYear = year.toInt(&digits);
    // Day 1 keeps the date valid while the year changes (29 February going into a year without
    // it); the real day is set next.
    if (digits && year.size() <= 2)
        wanted = QDate(2000 + shortYear, wanted.month(), 1);
    const int day = WantedDay > 0 ? WantedDay : date().day();
    wanted = QDate(wanted.year(), wanted.month(),
                   qMin(day, QDate(wanted.year(), wanted.month(), 1).daysInMonth()));
    if (wanted != date())
        setDate(wanted);
    const QString shown = textFromDateTime(dateTime());
    if (lineEdit()->text() != shown)
        lineEdit()->setText(shown);
}
