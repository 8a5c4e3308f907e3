// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
'use strict';

// The text as a picture: every line in bold on a transparent ground, saved as "address.png".
const kPictureFont = 'bold 16px system-ui, "Noto Sans CJK JP", "IPAPGothic", sans-serif';
const kPictureLineHeight = 22;
const kPictureMargin = 4;
const kMaxPictureSide = 16384;

// A canvas with the text drawn, or the name of the text that says why there is none.
function entiformTextPicture(text, color) {
    const lines = text.replace(/\r\n?/g, '\n').split('\n');
    if (text === '')
        return 'pictureEmpty';
    const canvas = document.createElement('canvas');
    const context = canvas.getContext('2d');
    context.font = kPictureFont;
    const width = Math.ceil(lines.reduce((widest, line) => Math.max(widest, context.measureText(line).width), 1));
    canvas.width = width + 2 * kPictureMargin;
    canvas.height = lines.length * kPictureLineHeight + 2 * kPictureMargin;
    if (canvas.width > kMaxPictureSide || canvas.height > kMaxPictureSide)
        return 'pictureTooLarge';
    context.font = kPictureFont; // a resized canvas forgets it
    context.fillStyle = color;
    context.textBaseline = 'top';
    lines.forEach((line, i) => context.fillText(line, kPictureMargin,
        kPictureMargin + i * kPictureLineHeight + 3));
    return canvas;
}

function entiformSavePicture(text, color) {
    const canvas = entiformTextPicture(text, color);
    if (typeof canvas === 'string')
        return canvas;
    canvas.toBlob((blob) => {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = 'address.png';
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }, 'image/png');
    return 'pictureSaved';
}
