#pragma once

// Project exchange files (*.vorn): one project as an XML document, UTF-8, every line ended by
// CR LF, no indentation:
//
//   <?xml version="1.0"?>
//   <VORNDATA><PROJECTS>
//   <PROJECT name="P1">            one line per opening tag,
//   <NAME>P1</NAME>                one line per field element, fields before lists and children,
//   ...
//   </PROJECT>                     one line per closing tag
//   </PROJECTS></VORNDATA>
//
// Every record level writes its element with WriteXml and reads it back with ReadXml; flows and
// temperatures are written as "%+.1f" with ".", missing measurements as empty elements.

#include <QString>

class DomNode;
class TVornProject;

// Writes the project (its live records only) to the file, replacing it once the whole document is
// written (model/replacefile.h); a symbolic link, folder or device at the path is refused, never
// written through. False, with the file as it was, when the project holds a text XML cannot carry
// or the file cannot be written; the message to show (for a text, naming the card file that holds
// it) then goes to error.
bool ExportProject(TVornProject* project, const QString& path, QString* error = nullptr);

// Whether XML 1.0 can carry every character of the text: no NUL or other control character
// but tab, line feed and carriage return, no unpaired surrogate, no U+FFFE or U+FFFF.
bool IsExchangeText(const QString& text);

// The card file that holds the first text of the project's live records that an exchange or a
// report document cannot carry (a NUL or another control character read from a damaged card):
// the stored data file of the record that holds it, or one of the project's list files. Empty
// when every text can be written.
QString UnwritableTextFile(TVornProject& project);

// Fills the project from the first project element of the file (VORNDATA/PROJECTS/PROJECT); the
// project keeps its own name. False, with the project left exactly as it was, when the file
// cannot be read, is not well-formed, declares entities or holds no such element, or when it
// holds what the card cannot store (a record with more live children than a record stores, a
// number that is not finite or too large for the card's "%+.1f" text). On failure the message to
// show (which does not name the file) goes to error, which stays empty otherwise.
bool ImportProject(TVornProject* project, const QString& path, QString* error = nullptr);

// The first element below the node matched by the tag path (names joined by "/", the last one
// naming the element, the ones before its parent, grandparent...), in document order; a node
// that is no object when there is none or the path is empty.
DomNode FirstElement(const DomNode& node, const QString& path);

// The text of FirstElement(node, path), or of the node itself for an empty path; empty text
// when that is no element.
QString ElementText(const DomNode& node, const QString& path);

// One field element line: "<TAG>value</TAG>" with the tag upper-cased and the value's "&", "<"
// and ">" written as entity references (line breaks as character references, so the element
// stays on its line).
QString TextElement(const QString& tag, const QString& value);
