#pragma once
// Base of the dialog views that list windows recognise as their hosts; it adds nothing.
template <class T>
class CZyViewImplForList {};
