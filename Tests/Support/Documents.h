#pragma once

#include "Chore/Document/SlideShow.h"

namespace Lumora::Testing {

/// While it lives, the classes are registered as plug-ins and as classes, the way a host registers its own.
class TRegistration {
public:
    TRegistration(std::initializer_list<const TClass*> classes);
    ~TRegistration();

private:
    TClassList m_classes;
};

/// Appends objects named by single letters: "A G(B C) P[D]" makes placeholders, a chapter G and a parallel group P.
void AddObjects(TSlideShowObjectList& list, const QString& outline);
/// The tree in that notation. Objects without a text show as "?".
QString Outline(const TSlideShowObjectList& list);
/// The object of that name anywhere below the list; throws when there is none.
TSlideShowObject& Named(const TSlideShowObjectList& list, const QString& name);
/// The names of just these objects, one after another.
QString Names(const TSlideShowObjectList& objects);

/// From anywhere below the list; null when it is empty.
TSlideShowObject* RandomObject(const TSlideShowObjectList& list);
/// Up to count different objects from anywhere below the list, in random order.
TSlideShowObjectRefList RandomObjects(const TSlideShowObjectList& list, int count);
/// Inserts, moves, deletes, undoes, expands or collapses, and leaves the records in the update queue.
void EditAtRandom(TSlideShow& show);

QByteArray SavedBytes(const TSlideShow& show);
TSlideShowLoadResult LoadBytes(TSlideShow& show, const QByteArray& bytes);

}  // namespace Lumora::Testing
