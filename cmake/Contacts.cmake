# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

# Who looks after Entiform and where to find it, in one place: the maintainer of its packages,
# its home page and its bug tracker. The defaults are placeholders on example.org until the
# project has addresses of its own. The metainfo, the copyright file, the man pages, the
# window's Help menu and the package built by CPack take them from here; debian/ holds the same
# values as text (a test compares them with these defaults).
set(ENTIFORM_PACKAGE_MAINTAINER "The Entiform developers <entiform@example.org>" CACHE STRING
    "Maintainer of the packages, as Name <address>")
set(ENTIFORM_HOMEPAGE_URL "https://entiform.example.org/" CACHE STRING
    "Home page: Help > home page, the metainfo, the copyright file and the package")
string(REGEX REPLACE "/+$" "" _entiform_site "${ENTIFORM_HOMEPAGE_URL}")
set(ENTIFORM_BUGTRACKER_URL "${_entiform_site}/issues" CACHE STRING
    "Address of the bug tracker, for the metainfo and the man pages")
