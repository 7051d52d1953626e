// The published properties of a component answered through Qt's property system, so that Qt
// Designer shows and edits them and QUiLoader sets them from .ui files. From a table this
// builds (once per table and superclass) a QMetaObject whose properties are the table's, events
// left out: enumerations and sets become Qt enumerators and flags keyed by their member names,
// colours QColor, fonts QFont, string lists QStringList, pictures QPixmap, references QString
// (the target's Name), Windows-1252 text converted to and from Unicode.
//
// A QWidget subclass that hosts a component overrides metaObject() to return
// PublishedMetaObject(table, &QWidget::staticMetaObject), and qt_metacall() to pass what
// QWidget::qt_metacall leaves (a non-negative id) to PublishedMetaCall.
#pragma once

#include "published_properties.h"

#include <QtCore/QMetaObject>

namespace vcl {

// Qt's meta-object of table's properties (events left out), derived from super; built once per
// (table, super) and kept until the table is unregistered.
const QMetaObject* PublishedMetaObject(const TPublishedClass& table, const QMetaObject* super);

// Answers QMetaObject::ReadProperty, WriteProperty, ResetProperty and RegisterPropertyMetaType
// for the table's Qt properties (id counted from the first of them) on component, through the
// table and so through the class's setters; returns id less the number of Qt properties, as
// qt_metacall does (method calls: id unchanged). A write the property refuses returns false
// through Qt's status argument where Qt passes one, and leaves the value as it was.
int PublishedMetaCall(TComponent& component, const TPublishedClass& table,
                      QMetaObject::Call call, int id, void** args);

// The number of Qt properties PublishedMetaObject makes of table (its properties less events).
int PublishedQtPropertyCount(const TPublishedClass& table);

} // namespace vcl
