#pragma once

// The XML document service: documents, nodes, node lists and the error they throw.
#include "xml/domdocument.h"
#include "xml/domerror.h"
#include "xml/domnode.h"
#include "xml/domnodelist.h"
#include "xml/transformcontrol.h"
