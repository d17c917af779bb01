#pragma once

namespace zavnews {

class AboutWindow;
class ArchiveDialog;
class Labels;
class UpdateDialog;

// What screen readers say for the archive, about and update windows: a name for each control
// that has no words of its own (pictures, arrows, values without their captions) and a line on
// what each button does, in the interface language, the window laid out the way that language
// reads. The windows are made anew each time they open, so once is enough.
namespace DialogNames {

void apply(ArchiveDialog& dialog, const Labels& labels);
void apply(AboutWindow& window, const Labels& labels);
void apply(UpdateDialog& dialog, const Labels& labels);

} // namespace DialogNames

} // namespace zavnews
