#pragma once

class QTabBar;

// Gives a tab row less room beside its captions than the desktop's style
// does, and captions a little smaller, so that a few tabs fit side by side
// in a narrow panel (the clips, the Print window's sheets); wider captions
// still scroll as usual.
void fitTabsTightly(QTabBar& tabs);
