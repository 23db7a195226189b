object frmDemo: TfrmDemo
  Left = 100
  Top = 80
  Width = 320
  Height = 200
  ActiveControl = btnB
  Caption = '演示窗口'
  Color = clBtnFace
  Font.Charset = GB2312_CHARSET
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = '宋体'
  Font.Style = []
  KeyPreview = True
  OldCreateOrder = False
  Position = poScreenCenter
  ShowHint = True
  OnClose = FormClose
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object pnlTop: TPanel
    Left = 0
    Top = 0
    Width = 312
    Height = 60
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    object lblTitle: TLabel
      Left = 8
      Top = 8
      Caption = '名称(&T)'#13#10'second line'
      FocusControl = btnA
    end
    object btnA: TButton
      Left = 120
      Top = 8
      Caption = '&Alpha'
      Hint = 'first' + ' button'
      TabOrder = 1
      OnClick = btnAClick
    end
    object btnB: TButton
      Left = 200
      Top = 8
      Caption = '&Beta'
      TabOrder = 0
      OnEnter = btnBEnter
      OnExit = btnBExit
    end
  end
  object pnlClient: TPanel
    Left = 0
    Top = 60
    Width = 312
    Height = 70
    Align = alClient
    Caption = 'client'
    Font.Style = [fsBold]
    ParentFont = False
    PopupMenu = muDemo
    TabOrder = 1
    object btnC: TButton
      Left = 16
      Top = 16
      Caption = 'Gamma'
      TabOrder = 0
    end
  end
  object pnlBottom: TPanel
    Left = 0
    Top = 130
    Width = 312
    Height = 43
    Align = alBottom
    TabOrder = 2
    object btnOk: TButton
      Left = 140
      Top = 9
      Caption = '确定'
      Default = True
      ModalResult = 1
      TabOrder = 0
    end
    object btnCancel: TButton
      Left = 224
      Top = 9
      Cancel = True
      Caption = '取消'
      ModalResult = 2
      TabOrder = 1
    end
  end
  object muDemo: TPopupMenu
    object N1: TMenuItem
      Caption = '开启(&O)'
      OnClick = N1Click
    end
    object N2: TMenuItem
      Caption = '-'
      object N3: TMenuItem
        Caption = 'Nested'
        Enabled = False
      end
    end
  end
end
